// The application's sounds by label: the frame drawing's and the music choice's, and the
// level's two tunes, which the background-sound objects switch between.
#pragma once
#include "korvel_Hash.h"

// Sound label -> sound id.
extern qelCHash<const char*, int> g_hashAppSounds;

// The labels under which the tunes are kept in g_hashAppSounds.
inline constexpr const char* kBossMusicLabel = "SndBoss";
inline constexpr const char* kLevelMusicLabel = "SndLevel";

void LoadAppSound(const char* label, const char* name);  // replaces what the label held
int AppSound(const char* label);                         // KezoSoundRuler::no_sound when absent
void ReleaseAppSounds();                                 // all given back, the hash emptied
