// The game's one sound service. Objects load their sounds by name once and keep
// the ids; they take sound sources (numbered channels) for their lifetime and give
// them back; they play an id on one of their sources at a level position, once or
// looping. The service places the sound around the hero, picks a random variant of
// sounds recorded several times, applies the music or effects volume and drives
// the player. When the player cannot start, sound is off for the whole run and
// every operation returns at once.
//
// Static operations over one set of tables; everything runs on the main thread.
#pragma once
#include "platform/sound.h"
#include "platform/win_types.h"

using SoundId = int;

class KezoSoundRuler {
 public:
  static constexpr int max_sounds = 500;
  static constexpr int max_sources = 1024;
  // Longest sound name taken (a variant's file name has one digit more); longer names are
  // refused (their id plays nothing).
  static constexpr int max_name = 24;
  // What LoadSound gives for a sound it could not load: plays nothing, releases nothing.
  static constexpr SoundId no_sound = -1;
  // The source on which every loaded sample is started once, silent.
  static constexpr int warm_up_source = 1000;
  static constexpr int mode_once = 1;
  static constexpr int mode_loop = 4;

  // Where the hero stood at the end of its last tick; false while there is no hero.
  // The shell hands this in; without it the service places every sound on the hero.
  using HeroPosition = bool (*)(double* x, double* y);
  static void SetHeroPosition(HeroPosition where);

  // 1 with sound on; 0 when the player could not start (sound off for the run).
  static int Init(HWND window);
  // The same over a device the caller made (tests and tools): one reference is taken.
  static int InitWithDevice(HWND window, win::LPDIRECTSOUND device);
  static void Shutdown();
  static bool IsSoundOn();

  static SoundId LoadSound(const char* name);
  static int ReleaseSound(SoundId id, int single);
  static int GiveMeFreeSource();
  static int ReleaseSource(int source);
  static int PlaySound(SoundId id, int x, int y, int source, int mode, int noRandom);
  static void StopSource(int source);
  static int IsSourcePlaying(int source);
  static SoundId GetSourceSound(int source);
  // mode_once or mode_loop, as the source was last played (0 with sound off).
  static int SourceMode(int source);
  static void ResetListener(int x, int y, int angle);
  // One logic tick has passed. In a headless run (no output of the system: the dummy audio
  // driver, or a harness's device) this plays that tick's share of every sound, so that
  // whether a sound still plays depends on the ticks alone, never on the machine's speed;
  // with a real device, which plays on its own, it does nothing.
  static void TickPassed();
  static void SetSourcePosition(int source, int x, int y);
  // level 0 to 100 (the settings' 0 to 10, times 10). source < 0: the effects
  // volume; otherwise the music volume, and source becomes the music source.
  static int SetVolume(double level, int source);

  // However long a caller asks for, a wait for a sound ends after this.
  static constexpr int longest_wait_ms = 5000;
  // Waits while source plays a sound once (never for a loop, never with sound off),
  // at most maxMilliseconds, calling pump between looks so the window keeps handling
  // its messages; pump returning false ends the wait at once. pump may be null.
  static void WaitWhilePlaying(int source, int maxMilliseconds, bool (*pump)(void* context),
                               void* context);

  // What the service holds, for the shell's checks and the tests.
  static int MusicVolume();
  static int EffectsVolume();
  static int MusicSource();
  static int LoadedSoundCount();
  // Free sources counted when a source was last handed out with sound on (0 before).
  static int FreeSourceCount();
  // Bytes of sample data the player holds in its loaded samples.
  static long SoundMemory();
  // The variant chain of a loaded id: first, next and count (all -1 while free).
  static void GetChain(SoundId id, int* first, int* next, int* count);
  // The source's attenuation and pan as last placed (0 and 0 with sound off).
  static void GetSourcePlacement(int source, int* attenuation, int* pan);
};
