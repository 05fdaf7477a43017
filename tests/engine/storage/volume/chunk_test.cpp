// Chunk headers and whole chunks: compressed or stored as written, and every
// damaged chunk refused before its sizes are trusted.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>

#include "volume_fixtures.h"

using namespace volume_test;

namespace {

// Encodes, writes and reads chunks in memory, and checks both the exact bytes and the refusals. A
// chunk is a 12-byte header followed by its data, which is either a compressed stream or the plain
// bytes with optional recovery bytes after them. The tests first fix the header layout, then send
// whole chunks through qelVolWriteChunk and qelVolReadChunk, and at last damage chunks so that
// each reading check has to refuse one. ReadBack carries most of this, handing back the data and
// the result code separately.
TEST(VolumeChunk, HeaderFieldsLieWhereTheFormatSays) {
  qelCVolume::CFileChunk chunk;
  // The numbers are stored low byte first: 0x11223344 becomes 44332211 and 0x55667788 becomes
  // 88776655. The packed flag alone makes the word at offset 2 0x8000, written 0080.
  qelVolMakeChunk(chunk, 1, 0x11223344, 0x55667788);
  BYTE bytes[12];
  qelVolEncodeChunk(chunk, bytes);
  EXPECT_EQ(Bytes(bytes, bytes + 12), FromHex("564600804433221188776655"));

  // Recovery bytes count in bits 0-14, the packed flag is bit 15.
  Bytes stored = FromHex("56460a00efbeadde05000000");
  qelCVolume::CFileChunk read;
  ASSERT_EQ(qelVolDecodeChunk(stored.data(), read), 1);
  EXPECT_EQ(read.m_wPackedFlag, 0);
  EXPECT_EQ(read.m_wRecoverySize, 10);
  // Bytes 4-7 have two meanings: the packed size when the flag is set, the CRC of the plain bytes
  // when it is clear, as here.
  EXPECT_EQ(read.m_dwNotPackedCRC, 0xDEADBEEFu);
  EXPECT_EQ(read.m_dwSrcSize, 5u);
  // 5 data bytes and 10 recovery bytes make 15; the 12 header bytes are not counted.
  EXPECT_EQ(qelVolChunkStoredSize(read), 15u);
  qelVolEncodeChunk(read, bytes);
  EXPECT_EQ(Bytes(bytes, bytes + 12), stored);

  stored[1] = 'G';
  EXPECT_EQ(qelVolDecodeChunk(stored.data(), read), 0);
}

// The buffer comes from the engine's allocator and belongs to the caller, so it is copied into a
// vector and released with qelMemFree. Starting from null and 0 gives an empty vector when a
// refused chunk leaves both untouched.
Bytes ReadBack(qelCVolMemoryMedium& file, std::uint64_t at, std::uint64_t limit, int* ok) {
  BYTE* data = nullptr;
  DWORD size = 0;
  *ok = qelVolReadChunk(file, at, limit, &data, &size);
  Bytes out(data, data + size);
  qelMemFree(data);
  return out;
}

TEST(VolumeChunk, CompressibleItemsAreCompressedAndOthersStored) {
  qelCVolMemoryMedium file;
  Bytes zeros(100000, 0), noise = RandomData(5000, 9);
  std::uint64_t a = qelVolWriteChunk(file, zeros.data(), 100000, 3);
  std::uint64_t b = qelVolWriteChunk(file, noise.data(), 5000, 3);
  // The zeros would compress well, so a clear packed flag on this chunk shows that the level
  // decided.
  std::uint64_t c = qelVolWriteChunk(file, zeros.data(), 100, 0);  // level index 0: stored

  qelCVolume::CFileChunk chunk;
  ASSERT_EQ(qelVolDecodeChunk(file.GetData() + a, chunk), 1);
  EXPECT_EQ(chunk.m_wPackedFlag, 1);
  EXPECT_LT(chunk.m_dwPackedSize, 1000u);
  EXPECT_EQ(chunk.m_dwSrcSize, 100000u);
  // The next chunk starts right behind the packed bytes, without padding.
  EXPECT_EQ(b, a + 12 + chunk.m_dwPackedSize);

  ASSERT_EQ(qelVolDecodeChunk(file.GetData() + b, chunk), 1);
  EXPECT_EQ(chunk.m_wPackedFlag, 0);
  EXPECT_EQ(chunk.m_dwNotPackedCRC, crc32(0, noise.data(), 5000));
  EXPECT_EQ(c, b + 12 + 5000);  // the stored bytes follow the header at once

  ASSERT_EQ(qelVolDecodeChunk(file.GetData() + c, chunk), 1);
  EXPECT_EQ(chunk.m_wPackedFlag, 0);

  int ok = 0;
  // The limit is a position in the file, not a length, so one value serves all three chunks.
  std::uint64_t end = file.GetLength();
  EXPECT_EQ(ReadBack(file, a, end, &ok), zeros);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(ReadBack(file, b, end, &ok), noise);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(ReadBack(file, c, end, &ok), Bytes(100, 0));
  EXPECT_EQ(ok, 1);
}

TEST(VolumeChunk, StoredRecoveryBytesAreSkipped) {
  // The word 0300 means 3 recovery bytes and a clear packed flag. The chunk is 12 + 4 + 3 = 19
  // bytes long, and its CRC covers "abcd" alone.
  Bytes chunk = FromHex("5646030011cd82ed0400000061626364787878");  // "abcd" + 3 recovery bytes
  qelCVolMemoryMedium file(chunk.data(), chunk.size());
  int ok = 0;
  EXPECT_EQ(ReadBack(file, 0, chunk.size(), &ok), FromHex("61626364"));
  EXPECT_EQ(ok, 1);
  // With a limit of 18 the data, which ends at 16, would still fit, yet the chunk is refused
  // because its last recovery byte does not.
  ReadBack(file, 0, chunk.size() - 1, &ok);  // the recovery bytes count against the limit
  EXPECT_EQ(ok, 0);
}

TEST(VolumeChunk, StoredBytesMustMatchTheirCRC) {
  // A CRC field of 0 does not mean "unchecked": it fits just data whose CRC is 0, such as no bytes
  // at all, which is why the third case fails with 1.
  for (const char* hex : {"5646000011cd82ed0400000061626365",  // one data byte changed
                          "56460000000000000400000061626364",  // CRC field cleared
                          "564600000100000000000000"}) {      // no bytes, CRC not 0
    SCOPED_TRACE(hex);
    Bytes chunk = FromHex(hex);
    qelCVolMemoryMedium file(chunk.data(), chunk.size());
    int ok = 1;
    ReadBack(file, 0, chunk.size(), &ok);
    EXPECT_EQ(ok, 0);
  }
}

// A compressed chunk of 800 text bytes, which each case damages.
Bytes PackedChunk() {
  qelCVolMemoryMedium file;
  Bytes data = TextData(800);
  // The chunk is the sole content of the file, so Contents returns exactly its header and packed
  // bytes.
  qelVolWriteChunk(file, data.data(), 800, 5);
  return Contents(file);
}

TEST(VolumeChunk, DamagedChunksAreRefusedWithoutTrustingTheirSizes) {
  Bytes good = PackedChunk();
  // The packed size is what remains after the 12-byte header. One case writes this size plus 1, so
  // the chunk claims one byte more than the file has.
  DWORD packed = static_cast<DWORD>(good.size() - 12);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> patch;
    std::uint64_t at;
    std::uint64_t limitCut;  // bytes of the chunk beyond the limit
  } cases[] = {
      {"no VF", [](Bytes& b) { b[0] = 'X'; }, 0, 0},
      {"header past the limit", [](Bytes&) {}, 0, good.size() - 11},
      {"position past the limit", [](Bytes&) {}, good.size() + 5, 0},
      {"packed bytes past the limit", [](Bytes&) {}, 0, 1},
      {"packed size past the file", [&](Bytes& b) { Put32(b, 4, packed + 1); }, 0, 0},
      {"claims 4 GiB", [](Bytes& b) { Put32(b, 8, 0xFFFFFFFFu); }, 0, 0},
      {"inflates to more than claimed", [](Bytes& b) { Put32(b, 8, 799); }, 0, 0},
      {"inflates to less than claimed", [](Bytes& b) { Put32(b, 8, 801); }, 0, 0},
      {"damaged stream", [](Bytes& b) { b[20] ^= 0xFF; b[b.size() - 1] ^= 0xFF; }, 0, 0},
      {"stored size past the limit", [](Bytes& b) { b[3] = 0; Put32(b, 8, 0xFFFFFFF0u); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    c.patch(bytes);
    qelCVolMemoryMedium file(bytes.data(), bytes.size());
    int ok = 1;
    // The limit is the chunk's length minus limitCut. A cut of length - 11 leaves a limit of 11,
    // one byte too few for the header.
    ReadBack(file, c.at, bytes.size() - c.limitCut, &ok);
    EXPECT_EQ(ok, 0);
  }
  qelCVolume::CFileChunk huge;
  // The 12 + 10 stored bytes fit easily below 1000, so this refusal rests on the claimed unpacked
  // size: 10 packed bytes cannot inflate to 4 GiB.
  qelVolMakeChunk(huge, 1, 10, 0xFFFFFFFFu);
  EXPECT_EQ(qelVolChunkFits(huge, 0, 1000), 0);
  // 10 bytes growing to 10000 is a ratio deflate can reach, so it is accepted. The unpacked size
  // may exceed the limit of 1000, which applies to the stored bytes.
  qelVolMakeChunk(huge, 1, 10, 10000);
  EXPECT_EQ(qelVolChunkFits(huge, 0, 1000), 1);
}

}  // namespace
