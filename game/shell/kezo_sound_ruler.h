// KezoSoundRuler: the game's one sound service (static operations). Objects load sounds by
// name and keep the ids, take numbered sources and play ids on them at level positions;
// the service places them around the hero and applies the music and effects volumes.
// When the player cannot start, sound is off and every operation returns at once.
#pragma once
#include "platform/win_types.h"

using SoundId = int;

class KezoSoundRuler {
 public:
  static constexpr int kSources = 1024;
  static constexpr int kSoundKinds = 500;

  static int Init(HWND window);  // 1 with sound on; 0 (sound off) when the player fails
  static void Shutdown();
  static int IsSoundOn();

  static SoundId LoadSound(const char* name);
  static int ReleaseSound(SoundId id, int single);
  static int GiveMeFreeSource();
  static int ReleaseSource(int source);
  static int PlaySound(SoundId id, int x, int y, int source, int mode, int noRandom);
  static void StopSource(int source);
  static int IsSourcePlaying(int source);
  // 1 while the source plays a sound started to loop.
  static int IsSourceLooping(int source);
  static SoundId GetSourceSound(int source);
  static void ResetListener(int a, int b, int c);
  static void SetSourcePosition(int source, int x, int y);
  static int SetVolume(double level, int source);
};
