// One sample of the player: a WAV file read into a secondary buffer, kept by its
// file name so that a lost buffer can be read again.
#pragma once
#include "platform/sound.h"

class SampleSlot {
 public:
  SampleSlot() = default;
  ~SampleSlot() { Clear(); }
  SampleSlot(const SampleSlot&) = delete;
  SampleSlot& operator=(const SampleSlot&) = delete;

  // Releases the buffer and keeps a copy of the file name and the buffer flags.
  void SetName(const char* name, int flags);
  // Reads the named file into a new buffer of device: 1 on success, else 0 with the
  // slot left without a buffer (a malformed file is logged with its reason).
  int Load(win::LPDIRECTSOUND device);
  // Makes the buffer usable: loads it when there is none (and a name), reads it
  // again when the device reports it lost.
  void RestoreIfLost(win::LPDIRECTSOUND device);
  // Releases the buffer and forgets the name.
  void Clear();
  // Built into the unoptimised release program only. Both do nothing while the player does
  // not exist or its sound switch is off. PlayFromStart plays the slot's own buffer from
  // its start at the master volume; PlayDetached plays it and, unless it was playing
  // already, hands it to the player (which releases it when it ends): the slot's next use
  // loads it anew.
  void PlayFromStart();
  void PlayDetached();

  win::LPDIRECTSOUNDBUFFER Buffer() const { return m_lpBuffer; }
  // Bytes of sample data in the buffers of every slot now loaded.
  static long LoadedBytes() { return s_nLoadedBytes; }
  const char* Name() const { return m_lpszName; }

 private:
  void ReleaseBuffer();

  win::LPDIRECTSOUNDBUFFER m_lpBuffer = nullptr;
  char* m_lpszName = nullptr;
  int m_nFlags = 0;
  long m_nBytes = 0;  // this slot's share of s_nLoadedBytes
  static long s_nLoadedBytes;
};
