// Loading and unloading levels: the six ini readers every level opens, the level taken
// from the map's kept levels or read from its file and prepared, the secrets total, the
// game's copy of the records, and the set-up of a level's objects with the managers'
// registration.
#pragma once
#include <string>

#include "base/level_readers.h"

// The "Levels.List" name of a level number in the map's ini file, or empty when the map
// lists none (or the name does not fit a level name).
std::string LevelListName(int levelNumber);

// The name of the level that the last load could not read (bad header, records out of
// range, cut short), taken once; empty when it was read or nothing failed since.
std::string TakeUnreadableLevel();
