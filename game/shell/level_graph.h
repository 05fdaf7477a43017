// The level graph of "Levels.Describe": keys "LEVEL:ENTRANCE:EXIT" of the exit reached,
// values "LEVEL:ENTRANCE" of where it leads ("0:0": back to the map).
#pragma once

struct LevelExitTarget {
  int level = 0;
  int entrance = 0;
};

enum class LevelExitValue { Ok, Missing, Empty, NoColon, TooLong };

// The key of an exit; false when it does not fit in 11 characters (no such key is valid).
bool MakeLevelExitKey(int level, int startFrame, int steps, char (&key)[12]);
// Splits a value at its last ':' and converts both parts (each at most 7 characters) as
// decimal numbers: leading blanks and a sign allowed, up to the first other character,
// 0 without digits. Anything but Ok leaves target unchanged.
LevelExitValue ParseLevelExitValue(const char* value, LevelExitTarget& target);
