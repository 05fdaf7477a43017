// The music of a level, by the first letters of its name (map levels by their whole name):
// the level's tune and, where the level has a boss, the boss's tune. The background-sound
// objects switch between the two labels later.
#pragma once

struct LevelMusic {
  const char* boss;   // null: no boss tune
  const char* level;  // null: no tune
};

// The tunes of the level named name (null: none).
LevelMusic MusicForLevel(const char* name);

// The labels under which the tunes are kept in g_hashAppSounds.
inline constexpr const char* kBossMusicLabel = "SndBoss";
inline constexpr const char* kLevelMusicLabel = "SndLevel";

// The sounds of the frame drawing and the music choice, by label in g_hashAppSounds.
void LoadAppSound(const char* label, const char* name);  // replaces what the label held
int AppSound(const char* label);                         // KezoSoundRuler::no_sound when absent
void ReleaseAppSounds();                                 // all given back, the hash emptied
