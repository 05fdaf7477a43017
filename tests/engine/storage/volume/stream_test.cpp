// Item streams: chunks written compressed or, when that does not pay, stored;
// read back whole, in pieces or skipped; plain files read whole; damaged chunks
// and stored bytes that do not match their CRC fail with "read failed".
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "volume_fixtures.h"

using namespace volume_test;

namespace {

// One stream on a medium for the life of the object.
struct Stream {
  Stream(qelCVolMedium& file, bool read, int level = qelVolPackDefault)
      : h(qelCVolume::LowLevelConnectTo(&file, read ? 1 : 0, level)) {}
  ~Stream() { qelCVolume::LowLevelDisconnect(h); }
  qelHANDLE h;
};

// Writes one chunk in pieces of the given size; returns its position.
std::uint64_t WriteChunk(qelCVolMedium& file, const Bytes& data, int level, size_t piece = 1000) {
  Stream s(file, false, qelVolPackDefault);
  std::uint64_t at = qelCVolume::LowLevelCreate(s.h, level);
  for (size_t i = 0; i < data.size(); i += piece)
    qelCVolume::LowLevelWrite(s.h, data.data() + i, static_cast<DWORD>(std::min(piece, data.size() - i)));
  qelCVolume::LowLevelClose(s.h, nullptr, 0);
  return at;
}

// Reads a whole chunk in pieces of the given size.
Bytes ReadChunk(qelCVolMedium& file, std::uint64_t at, size_t piece) {
  Stream s(file, true);
  DWORD size = qelCVolume::LowLevelOpen(s.h, at);
  Bytes out(size);
  size_t done = 0;
  while (done < size) {
    DWORD got = qelCVolume::LowLevelRead(s.h, out.data() + done, static_cast<DWORD>(piece));
    EXPECT_GT(got, 0u);
    if (!got) break;
    done += got;
  }
  EXPECT_EQ(qelCVolume::LowLevelRead(s.h, out.data(), 1), 0u);  // at the end
  qelCVolume::LowLevelClose(s.h, nullptr, 0);
  return out;
}

qelCVolume::CFileChunk HeaderAt(const qelCVolMemoryMedium& file, std::uint64_t at) {
  qelCVolume::CFileChunk chunk;
  EXPECT_EQ(qelVolDecodeChunk(file.GetData() + at, chunk), 1);
  return chunk;
}

TEST(VolumeStream, CompressibleItemIsPackedAndReadsBackInAnyPieces) {
  qelCVolMemoryMedium file;
  Bytes zeros(100000, 0);
  std::uint64_t at = WriteChunk(file, zeros, qelVolPackDefault, 4096);
  EXPECT_EQ(at, 0u);
  qelCVolume::CFileChunk chunk = HeaderAt(file, at);
  EXPECT_EQ(chunk.m_wPackedFlag, 1);
  EXPECT_EQ(chunk.m_dwSrcSize, 100000u);
  EXPECT_LT(chunk.m_dwPackedSize, 1000u);
  EXPECT_EQ(file.GetLength(), 12 + chunk.m_dwPackedSize);

  Bytes text = TextData(150000);
  std::uint64_t second = WriteChunk(file, text, qelVolPackSmallest, 70000);
  EXPECT_EQ(second, file.GetLength() - 12 - HeaderAt(file, second).m_dwPackedSize);
  for (size_t piece : {size_t{1} << 20, size_t{8096}, size_t{7}}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(ReadChunk(file, at, piece), zeros);
    EXPECT_EQ(ReadChunk(file, second, piece), text);
  }
}

TEST(VolumeStream, IncompressibleItemIsRewrittenStored) {
  qelCVolMemoryMedium file;
  Bytes noise = RandomData(5000, 3);
  std::uint64_t at = WriteChunk(file, noise, qelVolPackDefault);
  qelCVolume::CFileChunk chunk = HeaderAt(file, at);
  EXPECT_EQ(chunk.m_wPackedFlag, 0);
  EXPECT_EQ(chunk.m_dwNotPackedCRC, crc32(0, noise.data(), 5000));
  EXPECT_EQ(file.GetLength(), 12u + 5000u);  // cut back to the stored bytes
  EXPECT_EQ(ReadChunk(file, at, 999), noise);

  // Level 0 stores what it is given, as a chunk that reads back.
  Bytes text = TextData(3000);
  std::uint64_t raw = WriteChunk(file, text, 0, 700);
  EXPECT_EQ(HeaderAt(file, raw).m_wPackedFlag, 0);
  EXPECT_EQ(HeaderAt(file, raw).m_dwNotPackedCRC, crc32(0, text.data(), 3000));
  EXPECT_EQ(ReadChunk(file, raw, 4096), text);

  // An empty item: a stored chunk of no bytes.
  std::uint64_t empty = WriteChunk(file, {}, qelVolPackDefault);
  EXPECT_EQ(HeaderAt(file, empty).m_dwSrcSize, 0u);
  EXPECT_EQ(file.GetLength(), empty + 12);
}

TEST(VolumeStream, ReadsStopAtTheItemAndSkipForward) {
  qelCVolMemoryMedium file;
  Bytes text = TextData(20000);
  std::uint64_t at = WriteChunk(file, text, qelVolPackFastest);
  Stream s(file, true);
  ASSERT_EQ(qelCVolume::LowLevelOpen(s.h, at), 20000u);
  EXPECT_EQ(qelCVolume::LowLevelRead(s.h, nullptr, 12345), 12345u);  // skipped
  Bytes rest(30000);
  EXPECT_EQ(qelCVolume::LowLevelRead(s.h, rest.data(), 30000), 20000u - 12345u);
  rest.resize(20000 - 12345);
  EXPECT_EQ(rest, Bytes(text.begin() + 12345, text.end()));
  EXPECT_EQ(qelCVolume::LowLevelRead(s.h, rest.data(), 10), 0u);
  qelCVolume::LowLevelClose(s.h, nullptr, 0);
}

TEST(VolumeStream, FileWithoutAChunkAtItsStartIsOnePlainItem) {
  for (const Bytes& content : {TextData(40000), Bytes{'a', 'b', 'c'}}) {
    qelCVolMemoryMedium file(content.data(), content.size());
    EXPECT_EQ(ReadChunk(file, 0, 3000), content);
    Stream s(file, true);
    // Only at position 0, and only when the caller does not bound the chunk.
    EXPECT_EQ(Thrown([&] { qelCVolume::LowLevelOpen(s.h, 1); }), "* read failed");
    EXPECT_EQ(Thrown([&] { qelCVolume::LowLevelOpen(s.h, 0, content.size()); }), "* read failed");
  }
}

TEST(VolumeStream, StoredRecoveryBytesAreNeverDelivered) {
  Bytes chunk = FromHex("56460a0011cd82ed0400000061626364");  // "abcd", then 10 recovery bytes
  chunk.insert(chunk.end(), 10, 'x');
  qelCVolMemoryMedium file(chunk.data(), chunk.size());
  EXPECT_EQ(ReadChunk(file, 0, 100), FromHex("61626364"));
}

constexpr DWORD kWhole = 0xFFFFFFFFu;

TEST(VolumeStream, DamagedItemsFailTheirRead) {
  qelCVolMemoryMedium good;
  Bytes noise = RandomData(3000, 5), text = TextData(60000);
  WriteChunk(good, noise, qelVolPackDefault);  // stored, at 0
  std::uint64_t packedAt = WriteChunk(good, text, qelVolPackDefault);
  WriteChunk(good, noise, qelVolPackDefault);  // bytes behind the packed chunk
  const Bytes original = Contents(good);
  DWORD packedSize = HeaderAt(good, packedAt).m_dwPackedSize;

  struct Case {
    const char* name;
    std::function<void(Bytes&)> patch;
    std::uint64_t at;
    DWORD piece;  // read size; 0: skip the item; kWhole: one read of the whole item
  } cases[] = {
      {"stored byte flipped", [](Bytes& b) { b[12 + 1500] ^= 0x20; }, 0, 4096},
      {"stored byte flipped, item skipped", [](Bytes& b) { b[12 + 2999] ^= 1; }, 0, 0},
      {"stored CRC wrong", [](Bytes& b) { b[4] ^= 1; }, 0, 100000},
      {"packed stream cut short", [&](Bytes& b) { Put32(b, packedAt + 4, packedSize / 2); }, packedAt, 4096},
      {"packed stream damaged", [&](Bytes& b) { for (int i = 20; i < 40; ++i) b[packedAt + i] ^= 0x55; }, packedAt, 4096},
      {"packed item longer than its stream", [&](Bytes& b) { Put32(b, packedAt + 8, 60001); }, packedAt, 100000},
      {"packed item shorter than its stream", [&](Bytes& b) { Put32(b, packedAt + 8, 59999); }, packedAt, 4096},
      {"packed checksum wrong", [&](Bytes& b) { b[packedAt + 12 + packedSize - 1] ^= 1; }, packedAt, 4096},
      {"packed checksum wrong, item skipped", [&](Bytes& b) { b[packedAt + 12 + packedSize - 2] ^= 0x80; },
       packedAt, 0},
      {"packed stream damaged, read whole", [&](Bytes& b) { for (int i = 20; i < 40; ++i) b[packedAt + i] ^= 0x55; },
       packedAt, kWhole},
      {"packed checksum wrong, read whole", [&](Bytes& b) { b[packedAt + 12 + packedSize - 1] ^= 1; }, packedAt,
       kWhole},
      {"packed stream cut short, read whole", [&](Bytes& b) { Put32(b, packedAt + 4, packedSize - 1); }, packedAt,
       kWhole},
      {"packed chunk longer than its stream, read whole", [&](Bytes& b) { Put32(b, packedAt + 4, packedSize + 1); },
       packedAt, kWhole},
      {"packed item shorter than its stream, read whole", [&](Bytes& b) { Put32(b, packedAt + 8, 59999); },
       packedAt, kWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = original;
    c.patch(bytes);
    qelCVolMemoryMedium file(bytes.data(), bytes.size());
    Stream s(file, true);
    std::string text = Thrown([&] {
      DWORD size = qelCVolume::LowLevelOpen(s.h, c.at);
      Bytes out(size);
      for (DWORD done = 0; done < size;) {
        DWORD want = c.piece ? std::min(c.piece, size - done) : size - done;
        DWORD got = qelCVolume::LowLevelRead(s.h, c.piece ? out.data() + done : nullptr, want);
        if (!got) break;
        done += got;
      }
    });
    EXPECT_EQ(text, "* read failed");
    qelCVolume::LowLevelClose(s.h, nullptr, 0);  // the stream stays usable
    EXPECT_EQ(ReadChunk(good, 0, 4096), noise);
  }
}

// Whatever compressed byte of this item is damaged, reading it to its end either fails
// or gives back the bytes that were packed: the stream's checksum is always reached.
// (Not so for every item: see the next test.)
TEST(VolumeStream, AnyFlippedCompressedByteFailsOrReadsBackUnchanged) {
  qelCVolMemoryMedium good;
  Bytes text = TextData(10240);
  WriteChunk(good, text, qelVolPackDefault);
  const Bytes original = Contents(good);
  ASSERT_EQ(HeaderAt(good, 0).m_wPackedFlag, 1);
  int failed = 0;
  for (size_t at = 12; at < original.size(); ++at) {
    for (BYTE mask : {BYTE{0x01}, BYTE{0x80}})
    for (DWORD piece : {DWORD{1000}, kWhole}) {
      Bytes bytes = original;
      bytes[at] ^= mask;
      qelCVolMemoryMedium file(bytes.data(), bytes.size());
      Stream s(file, true);
      Bytes out;
      std::string error = Thrown([&] {
        DWORD size = qelCVolume::LowLevelOpen(s.h, 0);
        out.assign(size, 0);
        for (DWORD done = 0; done < size;) {
          DWORD got = qelCVolume::LowLevelRead(s.h, out.data() + done, std::min<DWORD>(piece, size - done));
          if (!got) break;
          done += got;
        }
      });
      qelCVolume::LowLevelClose(s.h, nullptr, 0);
      if (!error.empty()) {
        EXPECT_EQ(error, "* read failed");
        ++failed;
      } else {
        EXPECT_EQ(out, text) << "byte " << at << " mask " << int(mask) << " piece " << piece;
      }
    }
  }
  EXPECT_GT(failed, 0);
}

// A compressed item is checked by its zlib stream's Adler-32 alone (the chunk header
// holds no CRC for it), and Adler-32 cannot see every damage. The fuzzer found this one:
// an item of 39,579 bytes repeating 59 bytes 0x9A and 5 others, packed at level 2 into
// 151 bytes; byte 129 of the stream XOR 0x0C changes a back-reference, which moves the
// five bytes 6 places to and fro in 840 places, and both of Adler-32's sums stay
// unchanged. Every check the format allows is made (zlib header, deflate, the exact size
// and end, the Adler-32), and the item reads as good, whole or streamed, with its
// recorded size and checksum: the format can promise no more.
TEST(VolumeStream, DamageThatKeepsTheAdlerChecksumCannotBeSeen) {
  const Bytes stream = FromHex(
      "789cedcb21010030080030f9dae420087930f478072c9b5fe65af4d4db77dff77ddff77ddff77ddff77ddff77ddff7"
      "7ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddf"
      "f77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77ddff77dd3f77ddff77ddff77ddff77d"
      "dff7fd73ff03ad9906b2");
  ASSERT_EQ(stream.size(), 151u);
  Bytes item(39579, 0x9A);
  for (size_t period = 59; period < item.size(); period += 64)
    for (size_t i = 0; i < 5 && period + i < item.size(); ++i) item[period + i] = FromHex("80e0e5b607")[i];
  qelCVolume::CFileChunk chunk;
  qelVolMakeChunk(chunk, 1, static_cast<DWORD>(stream.size()), static_cast<DWORD>(item.size()));
  Bytes bytes(qelVolChunkHeaderSize);
  qelVolEncodeChunk(chunk, bytes.data());
  bytes.insert(bytes.end(), stream.begin(), stream.end());
  const uLong adler = adler32(adler32(0, nullptr, 0), item.data(), static_cast<uInt>(item.size()));
  ASSERT_EQ(adler, 0xad9906b2u);  // the stream's own, its last four bytes

  for (bool damaged : {false, true}) {
    Bytes file = bytes;
    if (!damaged) file[qelVolChunkHeaderSize + 129] ^= 0x0C;  // the byte as it was packed
    qelCVolMemoryMedium medium(file.data(), file.size());
    for (size_t piece : {size_t{1000}, size_t{kWhole}}) {
      SCOPED_TRACE(testing::Message() << (damaged ? "damaged" : "as packed") << ", pieces of " << piece);
      Bytes out;
      EXPECT_EQ(Thrown([&] { out = ReadChunk(medium, 0, piece); }), "");
      ASSERT_EQ(out.size(), item.size());
      EXPECT_EQ(adler32(adler32(0, nullptr, 0), out.data(), static_cast<uInt>(out.size())), adler);
      size_t differing = 0;
      for (size_t i = 0; i < out.size(); ++i) differing += out[i] != item[i];
      EXPECT_EQ(differing, damaged ? 840u : 0u);
    }
  }
}

TEST(VolumeStream, ChunksClaimingMoreThanTheFileHoldsAreRefusedAtOpen) {
  qelCVolMemoryMedium good;
  WriteChunk(good, TextData(800), qelVolPackDefault);
  for (auto patch : {+[](Bytes& b) { Put32(b, 8, 0xFFFFFFF0u); },        // item of 4 GiB
                     +[](Bytes& b) { Put32(b, 4, 0x7FFFFFFFu); },        // packed bytes past the file
                     +[](Bytes& b) { b[3] = 0; Put32(b, 8, 0x10000000u); }}) {  // stored bytes past it
    Bytes bytes = Contents(good);
    patch(bytes);
    qelCVolMemoryMedium file(bytes.data(), bytes.size());
    Stream s(file, true);
    EXPECT_EQ(Thrown([&] { qelCVolume::LowLevelOpen(s.h, 0); }), "* read failed");
  }
}

// A bound is the caller's word for where the volume ends; a file cut short since
// then is found out when its bytes are read.
TEST(VolumeStream, BoundPastTheFilesEndReadsWhatTheFileHolds) {
  qelCVolMemoryMedium whole;
  Bytes text = TextData(30000), noise = RandomData(600, 9);
  std::uint64_t packedAt = WriteChunk(whole, text, qelVolPackDefault);
  std::uint64_t storedAt = WriteChunk(whole, noise, qelVolPackDefault);  // its 612 bytes end the file
  const std::uint64_t bound = whole.GetLength() + 100000;
  for (auto [at, item] : {std::pair{packedAt, &text}, std::pair{storedAt, &noise}}) {
    Stream s(whole, true);
    ASSERT_EQ(qelCVolume::LowLevelOpen(s.h, at, bound), item->size());
    Bytes out(item->size());
    EXPECT_EQ(qelCVolume::LowLevelRead(s.h, out.data(), static_cast<DWORD>(out.size())), item->size());
    EXPECT_EQ(out, *item);
    qelCVolume::LowLevelClose(s.h, nullptr, 0);
  }
  Bytes cut = Contents(whole);
  cut.resize(cut.size() - 100);
  qelCVolMemoryMedium file(cut.data(), cut.size());
  Stream s(file, true);
  EXPECT_EQ(Thrown([&] {
              Bytes out(noise.size());
              qelCVolume::LowLevelRead(s.h, out.data(), qelCVolume::LowLevelOpen(s.h, storedAt, bound));
            }),
            "* read failed");
  qelCVolume::LowLevelClose(s.h, nullptr, 0);
}

TEST(VolumeStream, StreamKeepsItsFileOpenOfItsOwn) {
  testing_support::TempDir dir;
  std::string path = dir.File("items.bin");
  Bytes text = TextData(9000);
  qelHANDLE h = 0;
  std::uint64_t at = 0;
  {
    qelCVolDiskMedium file;
    ASSERT_EQ(file.Open(path.c_str(), qelCVolDiskMedium::modeCreate), 1);
    at = WriteChunk(file, text, qelVolPackDefault);
    h = qelCVolume::LowLevelConnectTo(&file, 1, qelVolPackDefault);
  }  // the medium is closed; the stream's duplicate is not
  ASSERT_NE(h, 0u);
  ASSERT_EQ(qelCVolume::LowLevelOpen(h, at), 9000u);
  Bytes out(9000);
  EXPECT_EQ(qelCVolume::LowLevelRead(h, out.data(), 9000), 9000u);
  EXPECT_EQ(out, text);
  qelCVolume::LowLevelClose(h, nullptr, 0);
  EXPECT_EQ(qelCVolume::LowLevelDisconnect(h), 0u);
  EXPECT_EQ(qelHndIsValid(h), 0u);
}

TEST(VolumeStream, PackLevelsTranslateToThePackerTable) {
  const int expected[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, -1}, {-2, -1}};
  for (const auto& e : expected) EXPECT_EQ(qelCVolume::TranslatePackLevel(e[0]), e[1]) << e[0];
}

}  // namespace
