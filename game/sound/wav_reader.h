// Reads a sound sample file through the outside file access and checks it as a
// PCM WAV file: every chunk is measured against the file's real length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"

struct WavSample {
  win::WAVEFORMATEX format{};      // PCM, as the file's "fmt " chunk gives it
  std::vector<std::uint8_t> data;  // the frames of the "data" chunk
};

// Files above this size are refused before they are parsed: no sample of the game
// comes near it, and a corrupt size must not lead to a huge allocation.
constexpr std::size_t max_wav_file_bytes = std::size_t{32} << 20;

// True with sample filled; false with a readable reason (a missing file, a file
// too large, or the rule of the format that it breaks).
bool ReadWavSample(const char* name, WavSample& sample, std::string& error);

// The same check over bytes already in memory.
bool ParseWavSample(const std::uint8_t* bytes, std::size_t size, WavSample& sample,
                    std::string& error);
