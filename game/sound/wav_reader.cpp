/*
 * Loads a sample file whole into memory, has the WAV parser check it and copies format and frames
 * into a WavSample. Both functions clear the sample first, so a failure leaves it empty.
 */
#include "sound/wav_reader.h"

#include "hostrel/hostrel.h"
#include "vidrane/wav.h"

bool ParseWavSample(const std::uint8_t* bytes, std::size_t size, WavSample& sample,
                    std::string& error) {
  sample = WavSample{};
  vidrane::WavSound sound;
  if (!vidrane::parse_wav(bytes, size, sound, error)) return false;
  // The sound device takes no buffer below 4 bytes: such a sample has nothing to play.
  if (sound.size < win::DSBSIZE_MIN) {
    error = "only " + std::to_string(sound.size) + " bytes of sound";
    return false;
  }
  sample.format.wFormatTag = win::WAVE_FORMAT_PCM;
  sample.format.nChannels = static_cast<WORD>(sound.channels);
  sample.format.nSamplesPerSec = static_cast<DWORD>(sound.rate);
  sample.format.nAvgBytesPerSec = static_cast<DWORD>(sound.rate * sound.block_align);
  sample.format.nBlockAlign = static_cast<WORD>(sound.block_align);
  sample.format.wBitsPerSample = static_cast<WORD>(sound.bits);
  sample.format.cbSize = 0;
  // Copied, so the sample stays valid after ReadWavSample's bytes are gone.
  sample.data.assign(sound.data, sound.data + sound.size);
  return true;
}

bool ReadWavSample(const char* name, WavSample& sample, std::string& error) {
  sample = WavSample{};
  if (!File::open(name, 1)) {
    error = "cannot be opened";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t piece[16384];
  bool tooLarge = false;
  for (;;) {
    const int got = File::read(piece, static_cast<int>(sizeof piece));
    if (got <= 0) break;
    // Tested before the piece is added, so bytes never passes the limit; a file of exactly
    // 33554432 bytes is still taken.
    if (bytes.size() + static_cast<std::size_t>(got) > max_wav_file_bytes) {
      tooLarge = true;
      // Leaves the loop rather than the function, because the open file still has to be closed.
      break;
    }
    bytes.insert(bytes.end(), piece, piece + got);
  }
  File::close();
  if (tooLarge) {
    error = "larger than " + std::to_string(max_wav_file_bytes) + " bytes";
    return false;
  }
  return ParseWavSample(bytes.data(), bytes.size(), sample, error);
}
