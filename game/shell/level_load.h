// Loading and unloading levels, and the set-up of a level's objects. Until the level flow
// is built, the stand-in loads the level that the map lists for the current entry (the main
// map in map mode) by name, keeps the game's copy of its objects, registers the camera
// target manager, and places the hero, the walker and the camera at the start point.
#pragma once

class qelCIni;

// The hero's ini object ("Kezo.ini") that the level load opens; null until it exists.
extern qelCIni* g_lpKezoIni;

// The name of the level the last load asked for (empty before the first load).
const char* CurrentLevelName();

// Frees the level the application loaded itself; the map's kept levels are the map's.
void FreeOwnLevel();
