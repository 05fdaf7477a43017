// The thin layer between the sound service and the sound device: the device and
// its primary buffer, the sample slots (one WAV sample each), the listener of the
// positional model, and the stop of a streamed sound.
//
// One player exists at a time; Init makes it the current one and Shutdown clears
// that. Everything runs on the game's main thread.
#pragma once
#include "platform/sound.h"
#include "platform/win_types.h"
#include "shell/sample_slot.h"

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

  void SetListener(int x, int y, int angle);
  int ListenerX() const { return m_nListenerX; }
  int ListenerY() const { return m_nListenerY; }
  int ListenerCos() const { return m_nListenerCos; }
  int ListenerSin() const { return m_nListenerSin; }

  // Slot 0 to max_slots - 1; null outside.
  SampleSlot* Slot(int index);
  win::LPDIRECTSOUND Device() const { return m_lpDevice; }
  // The rate the primary buffer was set to: 22050, or 11025 when the device refused it.
  DWORD PrimaryRate() const { return m_dwPrimaryRate; }

 private:
  void BuildTables();

  win::LPDIRECTSOUND m_lpDevice = nullptr;
  win::LPDIRECTSOUNDBUFFER m_lpPrimary = nullptr;
  SampleSlot* m_lpSlots = nullptr;
  DWORD m_dwPrimaryRate = 0;
  int m_nListenerX = 0;
  int m_nListenerY = 0;
  int m_nListenerCos = 1024;
  int m_nListenerSin = 0;
  int m_aCos[360] = {};
  int m_aSin[360] = {};
  // The streamed sound that the release build starts; empty otherwise.
  win::LPDIRECTSOUNDBUFFER m_lpStreamBuffer = nullptr;
  UINT m_nStreamTimer = 0;
};
