// The sound device: its buffers, and the SDL audio device that plays its mix.

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "platform/fail.h"
#include "sdl_api.h"
#include "sdl_init.h"
#include "sound_buffer.h"

namespace plat::sound {
namespace {

using namespace win;

constexpr DWORD kSupportedCaps = DSBCAPS_PRIMARYBUFFER | DSBCAPS_STATIC | DSBCAPS_LOCSOFTWARE |
                                 DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_STICKYFOCUS |
                                 DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;

// Read once by each DirectSoundCreate, so a change reaches only devices made later.
std::atomic<plat::SoundClock> g_clock{plat::SoundClock::Automatic};
std::mutex g_reasonLock;
std::string g_strNoSoundReason;  // why the last DirectSoundCreate found no device

// SDL keeps one error text per thread, so this belongs right after the failed call, before another
// SDL call replaces the text.
void KeepReason(const char* what) {
  std::lock_guard guard(g_reasonLock);
  g_strNoSoundReason = std::string(what) + ": " + Sdl().GetError();
}

// ALSA's library writes every error of its device probe to stderr (a machine without a
// sound card gets a dozen lines at each start); the reason that counts is SDL's, which
// the caller is given. ALSA's own handler is replaced by a silent one, in the library SDL
// loads for its ALSA driver.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Has to run before the audio subsystem starts, since that is when the drivers are probed.
void SilenceAlsa() {
  static std::once_flag once;
  std::call_once(once, [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // kept open: SDL's driver finds the same library and its handler
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(SilentAlsaError);
  });
}

// Runs on SDL's audio thread for a real output. A frame is two 16-bit samples, 4 bytes, so a
// request of 4096 bytes mixes 1024 frames.
void OnAudio(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                  static_cast<std::size_t>(bytes) / 4);
}

// The system's default audio device, fed by the mixer.
class SdlOutput final : public Output {
 public:
  explicit SdlOutput(Mixer* mixer) : m_mixer(mixer) {}
  ~SdlOutput() override { Close(); }

  // The rate the device runs at, or 0 when none opens.
  DWORD Open() {
    std::lock_guard guard(m_lock);
    return OpenLocked();
  }
  void Start() override {
    std::lock_guard guard(m_lock);
    if (m_device) Sdl().PauseAudioDevice(m_device, 0);
  }
  bool Lost() override {
    std::lock_guard guard(m_lock);
    // A device that is merely paused has another status. Without a device the answer is false, so
    // a failed Reopen is not taken for a new loss.
    return m_device && Sdl().GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED;
  }
  bool Reopen(DWORD& mixRate) override {
    std::lock_guard guard(m_lock);
    // Once closed on purpose it stays closed, so Restore on a buffer that outlived its device
    // cannot bring the sound back.
    if (m_closed) return false;
    if (m_device) Sdl().CloseAudioDevice(m_device);
    m_device = 0;
    mixRate = OpenLocked();
    return mixRate != 0;
  }
  void Close() override {
    std::lock_guard guard(m_lock);
    m_closed = true;
    if (m_device) Sdl().CloseAudioDevice(m_device);
    m_device = 0;
  }

 private:
  DWORD OpenLocked() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &OnAudio;
    want.userdata = m_mixer;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked, because OnAudio relies on 16-bit stereo. A
    // device running at 48000 returns 48000, which the mixer then needs for its steps.
    m_device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m_device) {
      KeepReason("no audio device");
      return 0;
    }
    return static_cast<DWORD>(have.freq);
  }

  // Separate from the mixer's lock. Closing a device waits for a running callback, and that
  // callback takes the mixer's lock, so Reopen and Close must be called without it.
  std::mutex m_lock;
  Mixer* const m_mixer;
  SDL_AudioDeviceID m_device = 0;
  bool m_closed = false;
};

class Device final : public IDirectSound {
 public:
  explicit Device(std::shared_ptr<Mixer> mixer) : m_mixer(std::move(mixer)) {}

  Mixer& MixerOf() { return *m_mixer; }

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG left = --m_refs;
    // Buffers may keep the shared mixer alive, so the output is closed here instead of waiting for
    // the mixer's destructor.
    if (left == 0) {
      // Buffers may outlive the device; they stay usable, and nothing plays them.
      m_mixer->CloseOutput();
      delete this;
    }
    return left;
  }

  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* result,
                            void* outer) override {
    if (outer) PLAT_UNSUPPORTED("CreateSoundBuffer with an outer object");
    if (!desc || !result) return DSERR_INVALIDPARAM;
    *result = nullptr;
    if (desc->dwSize != sizeof(DSBUFFERDESC) && desc->dwSize != 20) return DSERR_INVALIDPARAM;
    if (desc->dwFlags & ~kSupportedCaps) PLAT_UNSUPPORTED("sound buffer capabilities");
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      if (desc->dwBufferBytes || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
      std::lock_guard guard(m_mixer->lock);
      // One primary buffer serves the whole device: later requests get the same object with one
      // more reference. The mixer's pointer holds no reference of its own, and Buffer::Release
      // clears it.
      if (!m_mixer->primary) {
        m_mixer->primary = Buffer::NewPrimary(m_mixer, desc->dwFlags);
      } else {
        m_mixer->primary->AddRef();
      }
      *result = m_mixer->primary;
      return DS_OK;
    }
    // Comes before the division below, which needs the block size of 1, 2 or 4 that this check
    // ensures.
    if (HRESULT hr = CheckFormat(desc->lpwfxFormat); FAILED(hr)) return hr;
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX)
      return DSERR_INVALIDPARAM;
    std::shared_ptr<Samples> data;
    try {
      data = std::make_shared<Samples>();
      data->format = *desc->lpwfxFormat;
      // Silence: 8-bit samples are unsigned with their middle at 0x80, 16-bit ones are signed
      // around 0.
      data->bytes.assign(desc->dwBufferBytes, data->format.wBitsPerSample == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
      return DSERR_OUTOFMEMORY;
    }
    data->frames = desc->dwBufferBytes / data->format.nBlockAlign;
    // Taken after the allocation and fill so that a large buffer does not hold up the audio
    // callback.
    std::lock_guard guard(m_mixer->lock);
    *result = Buffer::NewSecondary(m_mixer, desc->dwFlags, std::move(data));
    return DS_OK;
  }

  HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                               LPDIRECTSOUNDBUFFER* duplicate) override {
    if (!original || !duplicate) return DSERR_INVALIDPARAM;
    *duplicate = nullptr;
    auto* source = static_cast<Buffer*>(original);
    if (source->IsPrimary() || source->MixerOf() != m_mixer) return DSERR_INVALIDCALL;
    std::lock_guard guard(m_mixer->lock);
    if (source->LostLocked()) return DSERR_BUFFERLOST;
    *duplicate = source->NewDuplicate();
    return DS_OK;
  }

  HRESULT SetCooperativeLevel(HWND hwnd, DWORD level) override {
    if (level == 4) PLAT_UNSUPPORTED("writing the primary buffer");
    if (!hwnd || level < DSSCL_NORMAL || level > DSSCL_EXCLUSIVE) return DSERR_INVALIDPARAM;
    std::lock_guard guard(m_mixer->lock);
    // The level's one effect is in Buffer::SetFormat, which wants at least DSSCL_PRIORITY.
    m_mixer->cooperativeLevel = level;
    return DS_OK;
  }

 private:
  ~Device() override = default;
  std::atomic<ULONG> m_refs{1};
  std::shared_ptr<Mixer> m_mixer;
};

}  // namespace
}  // namespace plat::sound

namespace win {

// The clock setting picks the path. Caller never touches SDL; Automatic falls back to a mix
// without a device when SDL chose its dummy driver; otherwise an SDL device opens or the call
// fails with DSERR_NODRIVER.
HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* result, void* outer) {
  if (device || outer) PLAT_UNSUPPORTED("DirectSoundCreate of a device other than the default");
  if (!result) return DSERR_INVALIDPARAM;
  *result = nullptr;
  const plat::SoundClock clock = plat::sound::g_clock;
  if (clock == plat::SoundClock::Caller) return plat::CreateSoundWithoutDevice(44100, result);
  plat::sound::SilenceAlsa();
  if (!plat::detail::StartSdl(SDL_INIT_AUDIO)) {
    plat::sound::KeepReason("SDL's audio cannot start");
    return DSERR_NODRIVER;
  }
  // Headless: no device plays, the caller's clock advances the mix (its ticks, not the wall clock).
  const char* driver = plat::Sdl().GetCurrentAudioDriver();
  if (clock == plat::SoundClock::Automatic && driver && std::strcmp(driver, "dummy") == 0)
    return plat::CreateSoundWithoutDevice(44100, result);
  auto mixer = std::make_shared<plat::sound::Mixer>(44100);
  auto output = std::make_unique<plat::sound::SdlOutput>(mixer.get());
  DWORD rate = output->Open();
  if (!rate) return DSERR_NODRIVER;
  {
    // The mixer began at 44100 but the device may run at another rate. It is still paused, so no
    // callback has mixed at the old one.
    std::lock_guard guard(mixer->lock);
    mixer->SetRate(rate);
  }
  plat::sound::SdlOutput* started = output.get();
  mixer->SetOutput(std::move(output));
  started->Start();
  *result = new plat::sound::Device(std::move(mixer));
  return DS_OK;
}

}  // namespace win

namespace plat {

std::string SoundUnavailableReason() {
  std::lock_guard guard(sound::g_reasonLock);
  return sound::g_strNoSoundReason;
}

// With no output the voices move only when the caller uses MixSound or AdvanceSound. The lower
// bound also keeps the mixer's rate, a divisor, from being 0.
HRESULT CreateSoundWithoutDevice(DWORD mixRate, win::LPDIRECTSOUND* result) {
  if (!result || mixRate < 1000 || mixRate > 200000) return win::DSERR_INVALIDPARAM;
  *result = new sound::Device(std::make_shared<sound::Mixer>(mixRate));
  return win::DS_OK;
}

void SetSoundClock(SoundClock clock) { sound::g_clock = clock; }

// The cast gives null for other implementations, which answers false. The functions below cast
// unchecked and need a device made here.
bool SoundClockedByCaller(win::LPDIRECTSOUND device) {
  // A device of a caller's own making (a test's stand-in) has a clock of its own.
  auto* ours = dynamic_cast<sound::Device*>(device);
  return ours && !ours->MixerOf().HasOutput();
}

DWORD SoundMixRate(win::LPDIRECTSOUND device) {
  auto& mixer = static_cast<sound::Device*>(device)->MixerOf();
  std::lock_guard guard(mixer.lock);
  return mixer.Rate();
}

// Each call moves the voices on, so on a device with an output it would take frames from the
// callback.
void MixSound(win::LPDIRECTSOUND device, std::int16_t* out, std::size_t frames) {
  static_cast<sound::Device*>(device)->MixerOf().Mix(out, frames);
}

void AdvanceSound(win::LPDIRECTSOUND device, std::size_t frames) {
  static_cast<sound::Device*>(device)->MixerOf().Advance(frames);
}

// Marks the buffers lost as a vanished device would; without an output, Restore then needs no new
// device and brings them back at once.
void LoseSoundDevice(win::LPDIRECTSOUND device) {
  static_cast<sound::Device*>(device)->MixerOf().LoseAll();
}

}  // namespace plat
