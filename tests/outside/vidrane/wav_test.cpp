// Reading WAV files: the formats that are read, and crafted files that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vidrane/wav.h"
#include "vidrane_test_support.h"

using vtest::put16;
using vtest::put32;

namespace {

using Bytes = std::vector<std::uint8_t>;

void add(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
void add32(Bytes& b, std::uint32_t v) {
  // The buffer grows first because put32 writes only over bytes that are already there.
  b.resize(b.size() + 4);
  put32(b, b.size() - 4, v);
}

// A chunk: id, size and body (with its pad byte when odd).
Bytes chunk(const std::string& id, const Bytes& body) {
  Bytes b;
  add(b, id);
  // The size counts the body alone, without header or pad: a 5-byte body is recorded as 5 but
  // takes 14 bytes, 8 of header, 5 of body and 1 of padding.
  add32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

// A RIFF/WAVE file of the given chunks, its size field right.
Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes b;
  add(b, "RIFF");
  // A placeholder, since the total is not known until the chunks are in.
  add32(b, 0);
  add(b, "WAVE");
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  // The size leaves out the first 8 bytes, the id and the size field itself. With no chunks the
  // file is 12 bytes long and the field says 4.
  put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

// The body of a PCM fmt chunk.
Bytes fmt(int channels, int bits, int rate) {
  Bytes b(16);
  // Bytes in one frame, a sample for each channel: stereo at 16 bits gives 4, and at 22050 frames
  // a second an average of 88200 bytes.
  const int frame = channels * bits / 8;
  put16(b, 0, 1);
  put16(b, 2, static_cast<std::uint16_t>(channels));
  put32(b, 4, static_cast<std::uint32_t>(rate));
  put32(b, 8, static_cast<std::uint32_t>(rate * frame));
  put16(b, 12, static_cast<std::uint16_t>(frame));
  put16(b, 14, static_cast<std::uint16_t>(bits));
  return b;
}

TEST(Wav, WrittenFilesReadBackInEveryFormat) {
  const struct {
    int channels, bits, rate;
  } formats[] = {{1, 8, 11025}, {2, 8, 22050}, {1, 16, 44100}, {2, 16, 100}, {2, 16, 200000}};
  for (const auto& f : formats) {
    SCOPED_TRACE(std::to_string(f.channels) + " channels, " + std::to_string(f.bits) + " bits");
    // Three frames of each format. One 8-bit channel makes this 3 bytes, an odd body, and the size
    // read back must still be 3, with no pad byte counted.
    Bytes frames(static_cast<std::size_t>(f.channels * f.bits / 8) * 3);
    // The longest case has 12 bytes, running from 1 to 78 without a repeat or a zero, so a
    // shifted, swapped or missing byte shows in the comparison.
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const Bytes file = vidrane::wav_file(f.channels, f.bits, f.rate, frames.data(), frames.size());
    vidrane::WavSound s;
    std::string error;
    ASSERT_TRUE(vidrane::parse_wav(file.data(), file.size(), s, error)) << error;
    EXPECT_EQ(s.channels, f.channels);
    EXPECT_EQ(s.bits, f.bits);
    EXPECT_EQ(s.rate, f.rate);
    EXPECT_EQ(s.frames(), 3u);
    ASSERT_EQ(s.size, frames.size());
    EXPECT_EQ(std::memcmp(s.data, frames.data(), s.size), 0);
  }
}

TEST(Wav, OtherChunksPaddingLongFormatsAndTrailingBytesAreAccepted) {
  Bytes long_fmt = fmt(1, 8, 8000);
  long_fmt.push_back(0);  // cbSize of an 18-byte format
  long_fmt.push_back(0);
  // The LIST body is 5 bytes, so a reader has to step over 6 to land on the fmt chunk. The data
  // chunk is odd as well and has another chunk behind it.
  Bytes file = riff({chunk("LIST", Bytes(5, 'x')), chunk("fmt ", long_fmt), chunk("fact", Bytes(4)),
                     chunk("data", {1, 2, 3}), chunk("junk", Bytes(3))});
  file.insert(file.end(), {'t', 'a', 'i', 'l'});  // after the RIFF chunk: not looked at
  vidrane::WavSound s;
  std::string error;
  ASSERT_TRUE(vidrane::parse_wav(file.data(), file.size(), s, error)) << error;
  ASSERT_EQ(s.size, 3u);
  EXPECT_EQ(s.data[0], 1);
  EXPECT_EQ(s.data[2], 3);

  // The last odd chunk may lack its pad byte.
  Bytes unpadded = riff({chunk("fmt ", fmt(1, 8, 8000)), chunk("data", {9})});
  // The pad byte goes and the RIFF size is lowered to match, from 38 to 37, so the missing pad is
  // the only unusual thing about the file.
  unpadded.pop_back();
  put32(unpadded, 4, static_cast<std::uint32_t>(unpadded.size() - 8));
  EXPECT_TRUE(vidrane::parse_wav(unpadded.data(), unpadded.size(), s, error)) << error;
  EXPECT_EQ(s.size, 1u);
}

TEST(Wav, BrokenFilesAreRefusedWithTheirReason) {
  const Bytes good_fmt = fmt(2, 16, 22050);
  const Bytes frames(8, 0);
  // Each case works on its own copy of a valid format, so one changed field is the only thing
  // wrong with the file.
  auto with_fmt = [&](void (*change)(Bytes&)) {
    Bytes f = good_fmt;
    change(f);
    return riff({chunk("fmt ", f), chunk("data", frames)});
  };
  auto small = [](void (*change)(Bytes&)) {
    // A valid file from the library's own writer, for damage to the 12-byte RIFF header.
    Bytes b = vidrane::wav_file(1, 8, 8000, "ab", 2);
    change(b);
    return b;
  };
  Bytes riff_too_big = riff({chunk("fmt ", good_fmt), chunk("data", frames)});
  // The field gets the whole length, 52, where 44 is right, so it claims 8 bytes more than the
  // file holds.
  put32(riff_too_big, 4, static_cast<std::uint32_t>(riff_too_big.size()));
  Bytes chunk_too_big = riff({chunk("fmt ", good_fmt), chunk("data", frames)});
  // The data chunk comes last with 8 bytes of body, which puts its size field 12 bytes before the
  // end. It now claims 9 bytes, one more than there are.
  put32(chunk_too_big, chunk_too_big.size() - 12, 9);
  Bytes huge_chunk = riff({chunk("fmt ", good_fmt), chunk("data", frames)});
  // Added to an offset in 32 bits, this size would wrap round to a small number and pass a
  // careless bounds check.
  put32(huge_chunk, huge_chunk.size() - 12, 0xffffffffu);
  Bytes cut_header = riff({chunk("fmt ", good_fmt), chunk("data", frames)});
  // Four stray bytes are half of an 8-byte chunk header. The RIFF size is raised to take them in,
  // or they would count as trailing bytes and be ignored.
  cut_header.resize(cut_header.size() + 4, 'x');
  put32(cut_header, 4, static_cast<std::uint32_t>(cut_header.size() - 8));

  // The reason is a piece of the expected message, so a file refused by some other check fails its
  // case. For example, the last case holds 6 data bytes where a frame takes 4, and must be refused
  // for that.
  const struct {
    const char* what;
    Bytes file;
    const char* reason;
  } cases[] = {
      {"empty", {}, "too short"},
      {"not RIFF", small([](Bytes& b) { b[0] = 'X'; }), "not a RIFF/WAVE"},
      {"not WAVE", small([](Bytes& b) { b[8] = 'A'; }), "not a RIFF/WAVE"},
      {"RIFF size below 4", small([](Bytes& b) { put32(b, 4, 3); }), "too small"},
      {"RIFF size past the end", riff_too_big, "RIFF size runs past"},
      {"chunk past the end", chunk_too_big, "runs past the end"},
      {"chunk size near 4 GiB", huge_chunk, "runs past the end"},
      {"chunk header cut off", cut_header, "cut off"},
      {"no fmt", riff({chunk("data", frames)}), "before the fmt"},
      {"no data", riff({chunk("fmt ", good_fmt)}), "no data chunk"},
      {"nothing", riff({}), "no fmt chunk"},
      {"two fmt", riff({chunk("fmt ", good_fmt), chunk("fmt ", good_fmt), chunk("data", frames)}), "second fmt"},
      {"two data", riff({chunk("fmt ", good_fmt), chunk("data", frames), chunk("data", frames)}), "second data"},
      {"short fmt", riff({chunk("fmt ", Bytes(14)), chunk("data", frames)}), "at least 16"},
      {"not PCM", with_fmt([](Bytes& f) { put16(f, 0, 3); }), "not a PCM"},
      {"3 channels", with_fmt([](Bytes& f) { put16(f, 2, 3); }), "channels"},
      {"no channels", with_fmt([](Bytes& f) { put16(f, 2, 0); }), "channels"},
      {"24 bits", with_fmt([](Bytes& f) { put16(f, 14, 24); }), "bits"},
      {"rate 50", with_fmt([](Bytes& f) { put32(f, 4, 50); }), "sample rate"},
      {"rate 4 billion", with_fmt([](Bytes& f) { put32(f, 4, 4000000000u); }), "sample rate"},
      {"block align", with_fmt([](Bytes& f) { put16(f, 12, 2); }), "block align"},
      {"average rate", with_fmt([](Bytes& f) { put32(f, 8, 1); }), "average"},
      {"part of a frame", riff({chunk("fmt ", good_fmt), chunk("data", Bytes(6))}), "whole number of frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vidrane::WavSound s;
    // Set to something other than 0 so that the check after the call proves a refused file clears
    // the result instead of leaving old values in it.
    s.rate = 1;
    std::string error;
    EXPECT_FALSE(vidrane::parse_wav(c.file.data(), c.file.size(), s, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(s.rate, 0);
  }
}

// A file cut anywhere is refused and never read past its end (the sanitizer build sees
// every byte read, from a buffer exactly as long as the piece).
TEST(Wav, EveryCutOfAFileIsRefused) {
  const Bytes whole = riff({chunk("LIST", Bytes(3)), chunk("fmt ", fmt(1, 16, 8000)), chunk("data", Bytes(6))});
  for (std::size_t n = 0; n + 1 < whole.size(); ++n) {
    // Below 12 bytes there is no complete RIFF header to mend, so both rounds then try the same
    // piece.
    for (bool fix_size : {false, true}) {
      Bytes piece(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      // With the RIFF size made to match, the cut shows in the chunks themselves.
      if (fix_size && n >= 12) put32(piece, 4, static_cast<std::uint32_t>(n - 8));
      piece.shrink_to_fit();
      vidrane::WavSound s;
      std::string error;
      EXPECT_FALSE(vidrane::parse_wav(piece.data(), piece.size(), s, error)) << n;
    }
  }
}

}  // namespace
