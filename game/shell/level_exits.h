// Level exits and returns to the map. Until the exit graph is built, the stand-in sends
// every exit back to the map.
#pragma once

// Serves g_fLevelChangeRequest: the exit reached decides where the game goes next.
void HandleLevelExit();
