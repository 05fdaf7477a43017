/*
 * Reads PCM sounds out of WAV bytes in memory and builds such files from raw samples. The parser
 * walks the chunks inside the RIFF size, checks the format before it accepts samples, skips chunks
 * it does not know, and hands over a result only when both the format and the data were found.
 * Every refusal takes the same way out, with a blank sound and a reason. The sound refers to the
 * caller's bytes instead of owning a copy.
 */
#include "vidrane/wav.h"

#include <cstring>

#include "bytes.h"

namespace vidrane {
namespace {

bool fail(WavSound& sound, std::string& error, const std::string& reason) {
  sound = WavSound{};
  error = reason;
  return false;
}

bool is_id(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

std::string id_text(const std::uint8_t* p) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (p[i] >= 0x20 && p[i] < 0x7f) ? static_cast<char>(p[i]) : '?';
  return s;
}

// The "fmt " chunk's PCM description into sound; false with a reason.
bool read_format(const std::uint8_t* p, std::uint32_t size, WavSound& sound, std::string& error) {
  // Longer chunks are accepted; what follows the first 16 bytes is not read.
  if (size < 16) {
    error = "fmt chunk is " + std::to_string(size) + " bytes, at least 16 are needed";
    return false;
  }
  ByteReader r(p, size);
  std::uint16_t tag = 0, channels = 0, align = 0, bits = 0;
  std::uint32_t rate = 0, average = 0;
  r.u16(tag);
  r.u16(channels);
  r.u32(rate);
  r.u32(average);
  r.u16(align);
  r.u16(bits);
  if (tag != 1) {
    error = "not a PCM sound (format tag " + std::to_string(tag) + ")";
    return false;
  }
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels; only 1 or 2 are read";
    return false;
  }
  if (bits != 8 && bits != 16) {
    error = std::to_string(bits) + " bits a sample; only 8 or 16 are read";
    return false;
  }
  if (rate < static_cast<std::uint32_t>(wav_min_rate) || rate > static_cast<std::uint32_t>(wav_max_rate)) {
    error = "sample rate " + std::to_string(rate) + " is outside 100 to 200000";
    return false;
  }
  // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame; at rate 44100 the average must then be
  // 176400.
  const std::uint32_t frame = channels * bits / 8u;
  if (align != frame) {
    error = "block align " + std::to_string(align) + " does not match " + std::to_string(frame) +
            " bytes a frame";
    return false;
  }
  if (average != rate * frame) {
    error = "average bytes a second " + std::to_string(average) + " does not match the format";
    return false;
  }
  sound.channels = channels;
  sound.bits = bits;
  sound.rate = static_cast<int>(rate);
  sound.block_align = static_cast<int>(frame);
  return true;
}

}  // namespace

bool parse_wav(const std::uint8_t* bytes, std::size_t size, WavSound& sound, std::string& error) {
  sound = WavSound{};
  if (!bytes || size < 12) return fail(sound, error, "too short for a WAV file");
  if (!is_id(bytes, "RIFF") || !is_id(bytes + 8, "WAVE")) return fail(sound, error, "not a RIFF/WAVE file");
  ByteReader head(bytes + 4, 4);
  std::uint32_t riff = 0;
  head.u32(riff);
  if (riff < 4) return fail(sound, error, "RIFF size " + std::to_string(riff) + " is too small");
  // size is at least 12 here, so the subtraction cannot wrap.
  if (riff > size - 8) return fail(sound, error, "RIFF size runs past the end of the file");
  // Chunks follow "WAVE" up to the end of the RIFF chunk; bytes after it are not looked at.
  const std::size_t end = std::size_t{riff} + 8;
  std::size_t pos = 12;
  // Filled apart from sound, which stays blank until the whole walk has succeeded.
  WavSound found;
  bool have_format = false, have_data = false;
  while (pos < end) {
    if (end - pos < 8) return fail(sound, error, "a chunk header is cut off");
    const std::uint8_t* id = bytes + pos;
    ByteReader r(bytes + pos + 4, 4);
    std::uint32_t length = 0;
    r.u32(length);
    pos += 8;
    // Compared with what is left rather than as pos + length, which could wrap where size_t has 32
    // bits.
    if (length > end - pos) return fail(sound, error, "chunk \"" + id_text(id) + "\" runs past the end of the file");
    const std::uint8_t* body = bytes + pos;
    if (is_id(id, "fmt ")) {
      if (have_format) return fail(sound, error, "a second fmt chunk");
      std::string reason;
      if (!read_format(body, length, found, reason)) return fail(sound, error, reason);
      have_format = true;
    } else if (is_id(id, "data")) {
      if (have_data) return fail(sound, error, "a second data chunk");
      if (!have_format) return fail(sound, error, "data chunk before the fmt chunk");
      // block_align is 1, 2 or 4 once a format was accepted, so this never divides by zero; an
      // empty data chunk passes.
      if (length % static_cast<std::uint32_t>(found.block_align) != 0)
        return fail(sound, error, "data chunk of " + std::to_string(length) + " bytes is not a whole number of frames");
      // Points into bytes, so the caller must keep that buffer as long as the sound is used.
      found.data = body;
      found.size = length;
      have_data = true;
    }
    // Chunks of odd size are followed by one pad byte (the last one may lack it).
    pos += length;
    if ((length & 1) && pos < end) ++pos;
  }
  if (!have_format) return fail(sound, error, "no fmt chunk");
  if (!have_data) return fail(sound, error, "no data chunk");
  sound = found;
  return true;
}

std::vector<std::uint8_t> wav_file(int channels, int bits, int rate, const void* data, std::size_t bytes) {
  const std::uint32_t frame = static_cast<std::uint32_t>(channels * bits / 8);
  const std::uint32_t length = static_cast<std::uint32_t>(bytes);
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.raw("RIFF", 4);
  // The id WAVE, the fmt header and body, the data header, the samples and their pad: 5 bytes of
  // data give 36 + 5 + 1 = 42.
  w.u32(4 + 8 + 16 + 8 + length + (length & 1));
  w.raw("WAVE", 4);
  w.raw("fmt ", 4);
  w.u32(16);
  w.u16(1);
  w.u16(static_cast<std::uint16_t>(channels));
  w.u32(static_cast<std::uint32_t>(rate));
  w.u32(static_cast<std::uint32_t>(rate) * frame);
  w.u16(static_cast<std::uint16_t>(frame));
  w.u16(static_cast<std::uint16_t>(bits));
  w.raw("data", 4);
  w.u32(length);
  if (bytes) w.raw(data, bytes);
  // The pad counts in the RIFF size but not in the data chunk's own length.
  if (length & 1) w.u8(0);
  return out;
}

}  // namespace vidrane
