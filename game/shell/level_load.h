// Loading and unloading levels: the six ini readers every level opens, the level taken
// from the map's kept levels or read from its file and prepared, the secrets total, the
// game's copy of the records, and the set-up of a level's objects with the managers'
// registration.
#pragma once
#include <string>

class qelCIni;

// The per-level ini readers, opened by every load and deleted by every unload; null
// between levels.
extern qelCIni* g_lpIniKezo;           // "Kezo.ini"
extern qelCIni* g_lpIniStwory;         // "Stwory.ini"
extern qelCIni* g_lpIniShadow;         // "Shadow.ini"
extern qelCIni* g_lpIniBoard;          // "Board.ini"
extern qelCIni* g_lpIniNut;            // "Nut.ini"
extern qelCIni* g_lpIniFoodIndicator;  // "FoodIndicator.ini"
// The hero's name for its reader.
extern qelCIni*& g_lpKezoIni;

// The name of the level the last load took (empty before the first load).
const char* CurrentLevelName();

// The "Levels.List" name of a level number in the map's ini file, or empty when the map
// lists none (or the name does not fit a level name).
std::string LevelListName(int levelNumber);
