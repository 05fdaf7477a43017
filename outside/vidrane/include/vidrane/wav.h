// WAV sound files: a strict reader of PCM sounds and a writer of them.
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vidrane VIDRANE_API {

// A PCM sound inside the bytes of a WAV file.
struct VIDRANE_API WavSound {
  int channels = 0;         // 1 or 2
  int bits = 0;             // 8 (unsigned samples) or 16 (signed)
  int rate = 0;             // frames a second, 100 to 200000
  int block_align = 0;      // bytes of one frame: channels * bits / 8
  const std::uint8_t* data = nullptr;  // the sample frames, inside the parsed bytes
  std::size_t size = 0;     // bytes of data, a whole number of frames

  std::size_t frames() const { return block_align ? size / block_align : 0; }
};

constexpr int wav_min_rate = 100;
constexpr int wav_max_rate = 200000;

// Reads a RIFF/WAVE file (rules in docs/formats.md, "WAV sounds"). True with sound
// pointing into bytes; false with a readable reason, sound then left empty.
bool parse_wav(const std::uint8_t* bytes, std::size_t size, WavSound& sound, std::string& error);

// The bytes of a WAV file holding the given PCM frames (bytes a whole number of frames).
std::vector<std::uint8_t> wav_file(int channels, int bits, int rate, const void* data, std::size_t bytes);

}  // namespace vidrane
