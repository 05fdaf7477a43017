// One-shot coders and the registry that finds them by GUID.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "korvel_Compress.h"
#include "sample_bytes.h"

namespace {

TEST(CompressRegistry, FindsRowsByAllSixteenBytes) {
  EXPECT_EQ(qelGetCompressFunction(&qelGUID_CompressDeflate), &qelCompressDeflate);
  EXPECT_EQ(qelGetDecompressFunction(&qelGUID_CompressDeflate), &qelDecompressDeflate);
  EXPECT_EQ(qelGetCompressFunction(&qelGUID_CompressNONE), &qelCompressNONE);
  EXPECT_EQ(qelGetDecompressFunction(&qelGUID_CompressNONE), &qelDecompressNONE);

  // Differs from the real GUID in a single bit of its last byte, so a lookup that compares fewer
  // than 16 bytes would wrongly find the row.
  GUID nearlyDeflate = qelGUID_CompressDeflate;
  nearlyDeflate.Data4[7] ^= 1;
  // The packer's own deflate GUID is not a one-shot coder, and a null pointer is looked up without
  // harm; both give null like an unknown GUID.
  const GUID* unknown[] = {&qelGUID_PackerDeflate, &nearlyDeflate, nullptr};
  for (const GUID* g : unknown) {
    EXPECT_EQ(qelGetCompressFunction(g), nullptr);
    EXPECT_EQ(qelGetDecompressFunction(g), nullptr);
  }
}

TEST(CompressRegistry, DeflateGuidIsStoredAsTheWindowsStructure) {
  // The first three fields are stored with the lowest byte first, so 80 E0 E5 B6 is 0xB6E5E080,
  // while the last eight bytes stand in order. Reading and writing the GUID as raw memory depends
  // on this layout.
  const BYTE expected[16] = {0x80, 0xE0, 0xE5, 0xB6, 0x07, 0x6E, 0xD1, 0x11,
                             0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(&qelGUID_CompressDeflate, expected, 16), 0);
}

TEST(CompressDeflate, ThousandZerosBecomeAFewBytesOrDoNotFit) {
  std::vector<BYTE> zeros(1000, 0), out(1000);
  int n = qelCompressDeflate(out.data(), 1000, zeros.data(), 1000, 5);
  ASSERT_GT(n, 0);
  EXPECT_LT(n, 30);
  EXPECT_EQ(out[0], 0x78);  // zlib wrapper
  // zlib itself reads the stream back.
  std::vector<BYTE> back(1000, 1);
  // Goes in as the room and comes back as the length.
  uLongf backLen = back.size();
  ASSERT_EQ(uncompress(back.data(), &backLen, out.data(), static_cast<uLong>(n)), Z_OK);
  EXPECT_EQ(back, zeros);

  // Two bytes hold no more than the zlib header, so the stream cannot fit.
  EXPECT_EQ(qelCompressDeflate(out.data(), 2, zeros.data(), 1000, 5), -1);
}

TEST(CompressRegistry, CodersRoundTripAtEveryLevel) {
  struct Case {
    const char* name;
    std::vector<BYTE> data;
  } cases[] = {{"empty", {}}, {"text", TextData(5000)}, {"random", RandomData(3000, 7)}};
  // The coders are fetched through the registry and not named directly, so a row that pairs the
  // wrong two functions fails here.
  for (const GUID* coder : {&qelGUID_CompressDeflate, &qelGUID_CompressNONE}) {
    qelCOMPRESSFUNCTION compress = qelGetCompressFunction(coder);
    qelDECOMPRESSFUNCTION decompress = qelGetDecompressFunction(coder);
    ASSERT_TRUE(compress && decompress);
    for (const Case& c : cases) {
      for (int level = 0; level < qelCompressLevelCount; ++level) {
        SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
        // The 64 spare bytes cover the header and checksum, which make even an empty input longer
        // than nothing, and the overhead of random data.
        std::vector<BYTE> packed(c.data.size() + 64);
        int n = compress(packed.data(), static_cast<DWORD>(packed.size()), c.data.data(),
                         static_cast<DWORD>(c.data.size()), level);
        ASSERT_GE(n, 0);
        // One byte more than needed, so the result has to be the true length and not just the size
        // of the buffer.
        std::vector<BYTE> back(c.data.size() + 1);
        int m = decompress(back.data(), static_cast<DWORD>(back.size()), packed.data(),
                           static_cast<DWORD>(n));
        ASSERT_EQ(m, static_cast<int>(c.data.size()));
        back.resize(static_cast<size_t>(m));
        EXPECT_EQ(back, c.data);
      }
    }
  }
}

TEST(CompressDeflate, IncompressibleInputDoesNotFitItsOwnSize) {
  // Random bytes do not shrink, and the zlib header and checksum come on top, so the result needs
  // more than 1000 bytes.
  std::vector<BYTE> data = RandomData(1000, 3), out(1000);
  EXPECT_EQ(qelCompressDeflate(out.data(), 1000, data.data(), 1000, 3), -1);
}

TEST(CompressDeflate, RejectsBadLevelsAndBadStreams) {
  std::vector<BYTE> data = TextData(100), out(200);
  // Valid level indexes run from 0 to qelCompressLevelCount - 1; one below and one above are
  // tried.
  EXPECT_EQ(qelCompressDeflate(out.data(), 200, data.data(), 100, -1), -1);
  EXPECT_EQ(qelCompressDeflate(out.data(), 200, data.data(), 100, qelCompressLevelCount), -1);

  int n = qelCompressDeflate(out.data(), 200, data.data(), 100, 3);
  // Also keeps n - 4 below positive before it is converted to an unsigned size.
  ASSERT_GT(n, 4);
  std::vector<BYTE> back(100);
  // Output too small, stream cut short, stream damaged.
  EXPECT_EQ(qelDecompressDeflate(back.data(), 99, out.data(), static_cast<DWORD>(n)), -1);
  // The last four bytes are the Adler-32 checksum, so the data itself is complete here and the
  // stream must still be refused.
  EXPECT_EQ(qelDecompressDeflate(back.data(), 100, out.data(), static_cast<DWORD>(n - 4)), -1);
  // Damages one byte in the middle and the last one of the checksum.
  out[n / 2] ^= 0x55;
  out[n - 1] ^= 0x55;
  EXPECT_EQ(qelDecompressDeflate(back.data(), 100, out.data(), static_cast<DWORD>(n)), -1);
  EXPECT_EQ(qelDecompressDeflate(back.data(), 100, data.data(), 100), -1);  // not zlib at all
}

TEST(ZlibOneShot, ReportsOneAndTheLengthOrZero) {
  std::vector<BYTE> data = TextData(4000), packed(4000), back(4000);
  // In and out: the room before the call, the length after it. The return value says only whether
  // it worked, unlike the qel coders, which return the length or -1.
  DWORD packedLen = 4000;
  // The 9 is zlib's own level, not an index into the engine's levels, which is why 42 is refused
  // below.
  ASSERT_EQ(Zlib_Compress(packed.data(), &packedLen, data.data(), 4000, 9), 1);
  EXPECT_LT(packedLen, 200u);
  DWORD backLen = 4000;
  ASSERT_EQ(Zlib_Decompress(back.data(), &backLen, packed.data(), packedLen), 1);
  EXPECT_EQ(backLen, 4000u);
  EXPECT_EQ(back, data);

  DWORD tiny = 3;
  EXPECT_EQ(Zlib_Compress(packed.data(), &tiny, data.data(), 4000, 9), 0);
  DWORD bad = 4000;
  EXPECT_EQ(Zlib_Compress(packed.data(), &bad, data.data(), 4000, 42), 0);  // no such zlib level
}

TEST(CompressNONE, CopiesWhenTheOutputIsLargeEnough) {
  std::vector<BYTE> data = TextData(50), out(50, 0);
  // One byte short gives -1 and not a partial copy; exactly 50 is enough.
  EXPECT_EQ(qelCompressNONE(out.data(), 49, data.data(), 50, 0), -1);
  EXPECT_EQ(qelCompressNONE(out.data(), 50, data.data(), 50, 0), 50);
  EXPECT_EQ(out, data);
  std::vector<BYTE> back(60, 0);
  EXPECT_EQ(qelDecompressNONE(back.data(), 60, out.data(), 50), 50);
  EXPECT_EQ(std::memcmp(back.data(), data.data(), 50), 0);
  // Nothing into no room is a success of length 0, even with a null input.
  EXPECT_EQ(qelDecompressNONE(back.data(), 0, nullptr, 0), 0);
}

}  // namespace
