/*
 * Builds sound buffers from given bytes and mixes them on demand, so that tests can compare exact
 * samples. A static object selects SDL's dummy drivers and a temporary log folder before main
 * runs. Samples go through Pcm16 into MakeBuffer, and Mix then pulls stereo frames, from which
 * Left keeps one side.
 */
#include <cstdlib>
#include <cstring>

#include "sound_test_env.h"
#include "platform/files.h"
#include "test_support.h"

namespace sound_test {
namespace {

struct HeadlessEnvironment {
  testing_support::TempDir temp;
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZEMBRA_TEMP", temp.Path().c_str(), 1);  // the engine's log goes there
    plat::TempFolder();  // fixed now, so the last log line at exit cannot make it again
  }
};
HeadlessEnvironment g_environment;

}  // namespace

win::WAVEFORMATEX Pcm(WORD channels, WORD bits, DWORD rate) {
  // Bytes per frame: 2 channels of 16 bits give 2 * 16 / 8 = 4, so at 22050 Hz the byte rate is
  // 88200.
  WORD align = static_cast<WORD>(channels * bits / 8);
  return win::WAVEFORMATEX{win::WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

win::LPDIRECTSOUNDBUFFER MakeBuffer(win::LPDIRECTSOUND ds, const win::WAVEFORMATEX& format,
                                    const std::vector<std::uint8_t>& bytes, DWORD flags) {
  win::WAVEFORMATEX f = format;
  win::DSBUFFERDESC desc{sizeof(win::DSBUFFERDESC), flags, static_cast<DWORD>(bytes.size()), 0, &f};
  win::LPDIRECTSOUNDBUFFER buffer = nullptr;
  if (ds->CreateSoundBuffer(&desc, &buffer, nullptr) != win::DS_OK) std::abort();
  LPVOID p = nullptr;
  DWORD n = 0;
  if (buffer->Lock(0, 0, &p, &n, nullptr, nullptr, win::DSBLOCK_ENTIREBUFFER) != win::DS_OK)
    std::abort();
  std::memcpy(p, bytes.data(), n);
  buffer->Unlock(p, n, nullptr, 0);
  return buffer;
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

std::vector<std::int16_t> Mix(win::LPDIRECTSOUND ds, std::size_t frames) {
  // Two samples per frame. The filler is not zero, so frames the mixer leaves unwritten cannot
  // pass for silence.
  std::vector<std::int16_t> out(frames * 2, 12345);
  plat::MixSound(ds, out.data(), frames);
  return out;
}

std::vector<std::int16_t> Left(const std::vector<std::int16_t>& mixed) {
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < mixed.size(); i += 2) left.push_back(mixed[i]);
  return left;
}

DWORD Status(win::LPDIRECTSOUNDBUFFER buffer) {
  // Preset to all ones, so a GetStatus that writes nothing is not mistaken for a stopped buffer,
  // whose status is 0.
  DWORD status = 0xFFFFFFFF;
  buffer->GetStatus(&status);
  return status;
}

}  // namespace sound_test
