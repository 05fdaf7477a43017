// DirectSound-shaped sound: a device, its primary buffer and secondary buffers
// of PCM data, mixed by our own mixer in SDL's audio callback.
//
// Every buffer call may come from any thread; the mixer runs on SDL's audio
// thread and each call reaches it under one short lock. Lock gives the caller
// a private copy of the region, which Unlock writes back, so the mixer never
// reads half-written data.
//
// Mixing: each secondary buffer is read at its own rate and resampled
// (linearly) to the mixer's rate; 8-bit samples are unsigned, 16-bit signed.
// Volume is an attenuation in hundredths of a decibel (0 full, -10000 silent):
// gain = 10^(volume / 2000). Pan attenuates one side the same way: pan > 0
// the left channel by pan, pan < 0 the right channel by -pan; at +-10000 that
// side is silent. A mono buffer feeds both sides. Sums are clamped to 16 bits.
//
// A one-shot buffer that reaches its end stops and its position returns to 0.
// When the audio device goes away, every buffer is lost: it stops and calls
// other than GetStatus, Stop and Release fail with DSERR_BUFFERLOST until
// Restore, which reopens the device when it can.
#pragma once
#include "platform/api.h"
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win_types.h"

using HRESULT = LONG;

namespace win PLATFORM_API {

struct GUID;
using LPCGUID = const GUID*;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001E);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096);

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
// 18 bytes, laid out as in a WAV file's "fmt " chunk followed by the extra size.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// Cooperative levels. Supported: normal, priority, exclusive.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;

// Buffer capabilities. Supported: the ones below.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;

constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

struct DSBUFFERDESC {
  DWORD dwSize;  // sizeof(DSBUFFERDESC), or 20 as a 32-bit program wrote it
  DWORD dwFlags;
  DWORD dwBufferBytes;  // 0 for the primary buffer
  DWORD dwReserved;
  WAVEFORMATEX* lpwfxFormat;  // null for the primary buffer
};

class IDirectSoundBuffer {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Play and write cursor in bytes. The mixer reads the data when it mixes, so
  // everything behind the play cursor is free to write: both cursors are equal.
  virtual HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) = 0;
  virtual HRESULT GetStatus(DWORD* status) = 0;
  // A region of up to the buffer's size from offset, split in two where it wraps
  // (second part null when it does not, or when second is null: then the region
  // ends at the buffer's end).
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second,
                       DWORD* secondBytes, DWORD flags) = 0;
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  virtual HRESULT SetCurrentPosition(DWORD position) = 0;
  // Primary buffer only: PCM, 1 or 2 channels, 8 or 16 bits, 100 to 200000 Hz.
  virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
  virtual HRESULT SetVolume(LONG volume) = 0;  // needs DSBCAPS_CTRLVOLUME
  virtual HRESULT SetPan(LONG pan) = 0;        // needs DSBCAPS_CTRLPAN
  virtual HRESULT Stop() = 0;
  virtual HRESULT Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) = 0;
  virtual HRESULT Restore() = 0;

 protected:
  virtual ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Secondary buffers: PCM data as the format says (1 or 2 channels, 8 or 16
  // bits, 100 to 200000 Hz), DSBSIZE_MIN to DSBSIZE_MAX bytes, filled with
  // silence. The primary buffer: one per device, given again on each request.
  // Buffers stay usable (silent) after the device is released.
  virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* buffer,
                                    void* outer) = 0;
  // A new buffer on the same sample data, with its own position, volume and pan
  // (copied from the original), stopped.
  virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                       LPDIRECTSOUNDBUFFER* duplicate) = 0;
  virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD level) = 0;

 protected:
  virtual ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

// The default device only (device null, outer null). Fails with DSERR_NODRIVER
// when there is no audio device, so callers can go on without sound. With SDL's
// dummy audio driver, or when plat::SetSoundClock asked for it, the device plays
// nothing and its sound advances only through plat::MixSound or plat::AdvanceSound.
HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* result, void* outer);

}  // namespace win

namespace plat PLATFORM_API {

// Why the last DirectSoundCreate failed (SDL's reason), "" when none did. Nothing of the
// platform writes it to the terminal: the caller says it once where it keeps its log.
std::string SoundUnavailableReason();

// A device with no audio output behind it, mixing at the given rate, for tests
// and tools: nothing is played until MixSound is called.
//
// Headless runs make such a device too: there the caller's own clock (the game's logic
// ticks) says how much sound has played, so a sound lasts the same number of ticks on any
// machine and at any speed. DirectSoundCreate makes one, without opening an audio device,
// when SDL's audio driver is "dummy" or as SetSoundClock says.
HRESULT CreateSoundWithoutDevice(DWORD mixRate, win::LPDIRECTSOUND* result);
// Who advances the sound of the devices DirectSoundCreate makes from now on.
enum class SoundClock {
  Automatic,  // the audio device's own thread, in real time; the caller with SDL's dummy driver
  Caller,     // the caller, through MixSound, and no audio device is opened (a harness that
              // runs the game faster than real time with a real audio device present)
  Device,     // the audio device's thread, the dummy driver's too (tests of that path)
};
void SetSoundClock(SoundClock clock);
// True when the device is one of DirectSoundCreate or CreateSoundWithoutDevice and has no output
// of the system: its sound advances only by MixSound or AdvanceSound.
bool SoundClockedByCaller(win::LPDIRECTSOUND device);
// The device's mixing rate in frames a second.
DWORD SoundMixRate(win::LPDIRECTSOUND device);
// Mixes the next frames of every playing buffer into out (interleaved stereo,
// left first), replacing what was there, and advances them. The audio callback
// of a real device does the same.
void MixSound(win::LPDIRECTSOUND device, std::int16_t* out, std::size_t frames);
// Advances every playing buffer by frames exactly as MixSound would (their positions, the
// ends of one-shot buffers, the wraps of looping ones), without mixing any: for a caller
// whose sound nobody hears, such as a headless run's ticks.
void AdvanceSound(win::LPDIRECTSOUND device, std::size_t frames);
// Takes the audio output away as a removed device would (every buffer is lost).
void LoseSoundDevice(win::LPDIRECTSOUND device);

}  // namespace plat
