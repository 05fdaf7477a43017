// The classic coders: round trips, the RLE8 and LZSS formats byte by byte, the
// LZARI and LZHUF size header, full outputs and damaged input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel_Compress.h"
#include "sample_bytes.h"

namespace {

struct Coder {
  const char* name;
  const GUID* guid;
  qelCOMPRESSFUNCTION compress;
  qelDECOMPRESSFUNCTION decompress;
};

// The order matters: the size header test picks LZARI and LZHUF as entries 1 and 2. The name
// matters too, since the shrinking test leaves out the row called RLE8.
const Coder kCoders[] = {
    {"LZSS", &qelGUID_CompressLZSS, qelCompressLZSS, qelDecompressLZSS},
    {"LZARI", &qelGUID_CompressLZARI, qelCompressLZARI, qelDecompressLZARI},
    {"LZHUF", &qelGUID_CompressLZHUF, qelCompressLZHUF, qelDecompressLZHUF},
    {"RLE8", &qelGUID_CompressRLE8, qelCompressRLE8, qelDecompressRLE8},
};

std::vector<BYTE> Bytes(std::initializer_list<int> list) {
  std::vector<BYTE> v;
  for (int b : list) v.push_back(static_cast<BYTE>(b));
  return v;
}

// The overloads are told apart by the type of the function pointer. The size of the output vector
// is the room the coder is told about, so tests set a limit by sizing the vector. The last
// argument, the level, is fixed at 0.
int Call(qelCOMPRESSFUNCTION f, std::vector<BYTE>& out, const std::vector<BYTE>& in) {
  return f(out.data(), static_cast<DWORD>(out.size()), in.data(), static_cast<DWORD>(in.size()), 0);
}
int Call(qelDECOMPRESSFUNCTION f, std::vector<BYTE>& out, const std::vector<BYTE>& in) {
  return f(out.data(), static_cast<DWORD>(out.size()), in.data(), static_cast<DWORD>(in.size()));
}

std::vector<BYTE> Packed(qelCOMPRESSFUNCTION f, const std::vector<BYTE>& in) {
  // Twice the input plus 64 leaves room for input that grows, such as RLE8 turning pairs into
  // three bytes, and for headers when the input is tiny.
  std::vector<BYTE> out(in.size() * 2 + 64);
  int n = Call(f, out, in);
  // EXPECT rather than ASSERT, because a fatal check cannot return from a function that has a
  // result. A failed coder therefore yields an empty vector.
  EXPECT_GE(n, 0);
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

TEST(ClassicCoders, TheRegistryFindsEachByItsGuid) {
  for (const Coder& c : kCoders) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qelGetCompressFunction(c.guid), c.compress);
    EXPECT_EQ(qelGetDecompressFunction(c.guid), c.decompress);
  }
}

TEST(ClassicCoders, RoundTripTextRandomRunsAndEmpty) {
  std::vector<BYTE> mixed = TextData(9000);
  std::vector<BYTE> noise = RandomData(3000, 5);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  mixed.insert(mixed.end(), 700, 0);  // zero bytes against the space-filled ring
  // The repeat starts 3000 + 700 = 3700 bytes behind its original, which is still within the 4096
  // positions that a 12-bit ring reference can name.
  mixed.insert(mixed.end(), noise.begin(), noise.begin() + 500);  // far repeat
  struct Case {
    const char* name;
    std::vector<BYTE> data;
  } cases[] = {{"empty", {}},
               {"one", {42}},
               {"text", TextData(20000)},
               {"random", RandomData(20000, 11)},
               {"one byte repeated", std::vector<BYTE>(70000, 0x5A)},
               {"mixed", mixed}};
  for (const Coder& c : kCoders) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + k.name);
      std::vector<BYTE> packed = Packed(c.compress, k.data);
      // Even the coders that begin with a size header write nothing at all for empty input.
      if (k.data.empty()) {
        EXPECT_TRUE(packed.empty());
      }
      // Into exactly the size, and into more room than needed.
      for (size_t extra : {size_t{0}, size_t{100}}) {
        // With 100 spare bytes the decoder has to find the end from the stream, not from a full
        // buffer; the returned count must be the original size both times.
        std::vector<BYTE> back(k.data.size() + extra, 0xEE);
        int n = Call(c.decompress, back, packed);
        ASSERT_EQ(n, static_cast<int>(k.data.size()));
        back.resize(k.data.size());
        EXPECT_EQ(back, k.data);
      }
    }
  }
}

TEST(ClassicCoders, RepetitiveInputShrinksAndRandomInputDoesNotFitItsOwnSize) {
  std::vector<BYTE> text = TextData(20000), noise = RandomData(5000, 3);
  for (const Coder& c : kCoders) {
    SCOPED_TRACE(c.name);
    // RLE8 gains on runs of one repeated byte alone, which ordinary text need not contain.
    if (std::string(c.name) != "RLE8") {
      EXPECT_LT(Packed(c.compress, text).size(), text.size() / 8);
    }
    // The room equals the input, so a coder that cannot shorten random bytes has to answer -1.
    std::vector<BYTE> small(noise.size());
    EXPECT_EQ(Call(c.compress, small, noise), -1);
  }
}

// A repeated byte is written twice, followed by the number of further copies. A count of 255 means
// that another count follows: 257 equal bytes are 2 + 255 + 0 and 258 are 2 + 255 + 1. A pair
// therefore grows to three bytes, with a count of 0.
TEST(ClassicCoders, Rle8WritesRunsAsTheByteTwiceAndCounts) {
  struct Case {
    const char* name;
    std::vector<BYTE> in, out;
  } cases[] = {
      {"one byte", {7}, {7}},
      {"two equal", {9, 9}, {9, 9, 0}},
      {"257 equal", std::vector<BYTE>(257, 4), {4, 4, 255, 0}},
      {"258 equal", std::vector<BYTE>(258, 4), {4, 4, 255, 1}},
      {"a run inside", {1, 2, 2, 2, 3}, {1, 2, 2, 1, 3}},
      {"no runs", {1, 2, 1, 2}, {1, 2, 1, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<BYTE> out(k.out.size());
    ASSERT_EQ(Call(qelCompressRLE8, out, k.in), static_cast<int>(k.out.size()));
    EXPECT_EQ(out, k.out);
    // One byte less than needed must be refused in both directions. For the single-byte case that
    // is an empty buffer.
    std::vector<BYTE> tooSmall(k.out.size() - 1);
    EXPECT_EQ(Call(qelCompressRLE8, tooSmall, k.in), -1);
    std::vector<BYTE> back(k.in.size());
    ASSERT_EQ(Call(qelDecompressRLE8, back, k.out), static_cast<int>(k.in.size()));
    EXPECT_EQ(back, k.in);
    std::vector<BYTE> backTooSmall(k.in.size() - 1);
    EXPECT_EQ(Call(qelDecompressRLE8, backTooSmall, k.out), -1);
  }
}

TEST(ClassicCoders, Rle8DecoderStopsWhereItsInputEnds) {
  std::vector<BYTE> back(600);
  // Ends inside the counts: the copies counted so far stay.
  EXPECT_EQ(Call(qelDecompressRLE8, back, Bytes({5, 5, 255})), 257);
  EXPECT_EQ(Call(qelDecompressRLE8, back, Bytes({5, 5})), 2);
  // A byte equal to a run's byte right after it opens another run.
  EXPECT_EQ(Call(qelDecompressRLE8, back, Bytes({5, 5, 1, 5, 2})), 3 + 1 + 2);
}

TEST(ClassicCoders, LzssReadsLiteralsAndRingReferences) {
  std::vector<BYTE> back(64);
  // Flags 0b011: two literals, then 4 bytes from ring position 4078, where the first one went.
  ASSERT_EQ(Call(qelDecompressLZSS, back, Bytes({0x03, 'x', 'y', 0xEE, 0xF1})), 6);
  EXPECT_EQ(std::string(back.begin(), back.begin() + 6), "xyxyxy");
  // 18 bytes from the space-filled start of the ring.
  ASSERT_EQ(Call(qelDecompressLZSS, back, Bytes({0x00, 0x00, 0x0F})), 18);
  EXPECT_EQ(std::string(back.begin(), back.begin() + 18), std::string(18, ' '));
}

TEST(ClassicCoders, LzssPacksSpacesIntoTheSpaceFilledRing) {
  std::vector<BYTE> spaces(100, ' ');
  std::vector<BYTE> packed = Packed(qelCompressLZSS, spaces);
  // At 18 bytes a reference, 100 spaces take six references of two bytes and one flag byte, 13 in
  // all, which leaves a little slack.
  EXPECT_LE(packed.size(), 15u);
  EXPECT_EQ(packed[0] & 1, 0);  // the very first item already refers into the ring
  std::vector<BYTE> back(100);
  ASSERT_EQ(Call(qelDecompressLZSS, back, packed), 100);
  EXPECT_EQ(back, spaces);
}

TEST(ClassicCoders, LzariAndLzhufBeginWithTheSizeAndNeedRoomForIt) {
  // Above 65535, so the third byte of the size is needed as well.
  std::vector<BYTE> text = TextData(70000 + 3);
  for (const Coder& c : {kCoders[1], kCoders[2]}) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> packed = Packed(c.compress, text);
    ASSERT_GE(packed.size(), 4u);
    // The size is stored with its lowest byte first.
    EXPECT_EQ(packed[0] | packed[1] << 8 | packed[2] << 16 | packed[3] << 24, 70003);
    // One byte short of the announced size, which must be refused rather than cut off.
    std::vector<BYTE> back(70002);
    EXPECT_EQ(Call(c.decompress, back, packed), -1);
    // A size header alone says how much; missing bits read as 0.
    std::vector<BYTE> header = Bytes({3, 0, 0, 0});
    std::vector<BYTE> three(3);
    EXPECT_EQ(Call(c.decompress, three, header), 3);
    // A size of 0 ends the work at once, so the stray byte behind the header is ignored.
    EXPECT_EQ(Call(c.decompress, three, Bytes({0, 0, 0, 0, 0x55})), 0);
  }
}

TEST(ClassicCoders, DamagedInputStaysInsideTheOutput) {
  for (const Coder& c : kCoders) {
    SCOPED_TRACE(c.name);
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::vector<BYTE> junk = RandomData(300, seed);
      if (seed % 2) {  // a plausible size header in front
        // With 4 as the second byte the size lies between 1024 and 1279, for example 37 + 1024 =
        // 1061 for seed 1. That fits the 1500 bytes of output, so the decoder cannot refuse it for
        // its size and has to work through the junk. Even seeds leave the header random.
        junk[0] = static_cast<BYTE>(seed * 37);
        junk[1] = 4;
        junk[2] = junk[3] = 0;
      }
      std::vector<BYTE> out(1500);
      int n = Call(c.decompress, out, junk);
      // Junk may decode to something or fail, so just the range is checked: -1, or a count that
      // the output can hold.
      EXPECT_GE(n, -1);
      EXPECT_LE(n, 1500);
    }
  }
}

}  // namespace
