// The music of a level, by the first letters of its name (map levels by their whole name):
// the level's tune and, where the level has a boss, the boss's tune. The background-sound
// objects switch between the two labels later.
#pragma once
#include "sound/app_sounds.h"

struct LevelMusic {
  const char* boss;   // null: no boss tune
  const char* level;  // null: no tune
};

// The tunes of the level named name (null: none).
LevelMusic MusicForLevel(const char* name);
