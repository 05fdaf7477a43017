// Level exits and returns to the map: the exit reached is looked up in the level graph
// ("Levels.Describe" of the map's ini file), which names the next level and entrance or
// the way back to the map; the switches themselves are CKezoApp::GoToLevel and GoToMap.
#pragma once

// Serves g_fLevelChangeRequest: the exit reached decides where the game goes next. An
// exit the graph does not describe properly is reported and dropped; the game goes on.
void HandleLevelExit();
