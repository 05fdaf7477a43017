// The thin layer between the sound service and the sound device: the device and
// its primary buffer, the sample slots (one WAV sample each), the listener of the
// positional model, and the stop of a streamed sound.
//
// One player exists at a time; Init makes it the current one and Shutdown clears
// that. Everything runs on the game's main thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>

#include "platform/sound.h"
#include "platform/win_types.h"
#include "sound/sample_slot.h"

class SPlayer {
 public:
  static constexpr int max_slots = 512;

  SPlayer() = default;
  ~SPlayer();
  SPlayer(const SPlayer&) = delete;
  SPlayer& operator=(const SPlayer&) = delete;

  // Opens the default device. 0 on success; -1 when the device cannot be created
  // (no audio device), -2 when the cooperative level or the primary buffer fails.
  int Init(HWND window);
  // The same over a device the caller made (one reference is taken over, also
  // on failure): tools and tests mix through a device without output.
  int InitWithDevice(HWND window, win::LPDIRECTSOUND device);
  // Releases the stream, the primary buffer, every slot and the device.
  void Shutdown();
  // Stops and releases the streamed sound, if one plays.
  void StopStream();

  // The player between Init and Shutdown, else null.
  static SPlayer* Current();

  // True when the device plays on no output of the system (headless runs): its sound then
  // advances only by PlayTicks, so that a sound lasts the same number of logic ticks on any
  // machine and at any speed.
  bool ClockedByTicks() const;
  // Plays ticks logic ticks' worth of every playing buffer (each tick 1 / ticks_per_second
  // of a second) on a device ClockedByTicks, unmixed (nobody hears it); does nothing otherwise.
  static constexpr int ticks_per_second = 35;
  void PlayTicks(int ticks);
  // Ticks played by PlayTicks since Init.
  std::uint64_t TicksPlayed() const { return m_nTicksPlayed; }

  // The listener; it also switches the second listener off.
  void SetListener(int x, int y, int angle);
  int ListenerX() const { return m_nListenerX; }
  int ListenerY() const { return m_nListenerY; }
  int ListenerCos() const { return m_nListenerCos; }
  int ListenerSin() const { return m_nListenerSin; }
  // A second listener, on from SetSecondListener to the next SetListener: a source takes
  // the louder of the two.
  int SecondListenerOn() const { return m_fSecondListener; }
  int SecondListenerX() const { return m_nSecondX; }
  int SecondListenerY() const { return m_nSecondY; }
  int SecondListenerCos() const { return m_nSecondCos; }
  int SecondListenerSin() const { return m_nSecondSin; }

  // The master volume (hundredths of a decibel, 0 = full) that streamed and detached
  // sounds take, and the sound switch (0: effects muted).
  void SetMasterVolume(int volume) { m_nMasterVolume = volume; }
  int MasterVolume() const { return m_nMasterVolume; }
  void SetSoundSwitch(int on) { m_fSoundSwitch = on; }
  int SoundSwitch() const { return m_fSoundSwitch; }

  // Takes over a buffer that plays once, to be released when it has finished. At most
  // max_detached are held: when the table is full the finished ones go first, and when
  // none has finished the buffer is refused (false) and stays the caller's.
  static constexpr int max_detached = 128;
  bool AddDetached(win::LPDIRECTSOUNDBUFFER buffer);
  int DetachedCount() const { return m_nDetached; }

  // ---- built into the unoptimised release program only ----
  // Streams a WAV file of any length through a looping buffer of one second, refilled
  // every 100 ms by a periodic timer; after the file's end it plays silence until
  // StopStream.
  void OpenStream(const char* fileName);
  void RefillStream();
  static void StreamTimerProc(UINT timerId, UINT message, std::uintptr_t user, std::uintptr_t, std::uintptr_t);
  // Releases every detached buffer that no longer plays.
  void ReleaseFinished();
  // angle: in 1/65536 of a turn.
  void SetSecondListener(int x, int y, int angle);
  // The stream's state, for its tests.
  win::LPDIRECTSOUNDBUFFER StreamBuffer() const { return m_lpStreamBuffer; }
  const win::WAVEFORMATEX& StreamFormat() const { return m_streamFormat; }
  int StreamWritePosition() const { return m_nStreamWrite; }
  UINT StreamTimer() const { return m_nStreamTimer; }

  // Slot 0 to max_slots - 1; null outside.
  SampleSlot* Slot(int index);
  win::LPDIRECTSOUND Device() const { return m_lpDevice; }
  // The rate the primary buffer was set to: 22050, or 11025 when the device refused it.
  DWORD PrimaryRate() const { return m_dwPrimaryRate; }

 private:
  void BuildTables();

  win::LPDIRECTSOUND m_lpDevice = nullptr;
  bool m_fClockedByTicks = false;
  std::uint64_t m_nTicksPlayed = 0;      // since Init, on a device clocked by ticks
  win::LPDIRECTSOUNDBUFFER m_lpPrimary = nullptr;
  SampleSlot* m_lpSlots = nullptr;
  DWORD m_dwPrimaryRate = 0;
  int m_nListenerX = 0;
  int m_nListenerY = 0;
  int m_nListenerCos = 1024;
  int m_nListenerSin = 0;
  int m_aCos[360] = {};
  int m_aSin[360] = {};
  int m_fSecondListener = 0;
  int m_nSecondX = 0;
  int m_nSecondY = 0;
  int m_nSecondCos = 1024;
  int m_nSecondSin = 0;
  std::atomic<int> m_nMasterVolume{0};  // the stream's timer thread reads it too
  int m_fSoundSwitch = 1;
  win::LPDIRECTSOUNDBUFFER m_apDetached[max_detached] = {};
  int m_nDetached = 0;
  // The streamed sound that the release build starts; empty otherwise. The timer's
  // callback is the only other user of these, and it never runs once the timer is killed.
  win::LPDIRECTSOUNDBUFFER m_lpStreamBuffer = nullptr;
  UINT m_nStreamTimer = 0;
  std::FILE* m_lpStreamFile = nullptr;
  win::WAVEFORMATEX m_streamFormat = {};
  int m_nStreamSize = 0;
  int m_nStreamLeft = 0;
  int m_nStreamWrite = 0;
};
