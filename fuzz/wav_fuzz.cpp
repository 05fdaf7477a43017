// WAV files from untrusted bytes: parsed, then loaded as a sample and played through a
// device without output for a few mixed frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sound.h"
#include "vidrane/sample.h"
#include "vidrane/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vidrane::WavSound sound;
  std::string error;
  if (!vidrane::parse_wav(data, size, sound, error)) return 0;
  // Every byte of the sound lies inside the input.
  volatile std::uint8_t sum = 0;
  for (std::size_t i = 0; i < sound.size; ++i) sum = sum + sound.data[i];

  static win::LPDIRECTSOUND device = [] {
    win::LPDIRECTSOUND d = nullptr;
    plat::CreateSoundWithoutDevice(22050, &d);
    Sample::set_device(d);
    return d;
  }();
  Sample sample;
  if (!sample.load_bytes("fuzz", data, size)) return 0;
  const std::uint32_t a = sample.play(-3000, 0x8000, -1, 0);
  sample.play(500, 0xFFFF, sound.rate / 3 + 100, Sample::flag_loop);
  std::int16_t out[2 * 256];
  plat::MixSound(device, out, 256);
  sample.change_volume(a, 0x1000);
  plat::MixSound(device, out, 256);
  return 0;
}
