// The trailer: written byte for byte, and the recognition test over crafted files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "korvel_Compress.h"
#include "test_support.h"
#include "volume_fixtures.h"

using namespace volume_test;

namespace {

// An empty volume: a stored directory chunk of 8 zero bytes (E = 0, P = 0), then the trailer.
const char kEmptyVolume[] =
    "5646000069df22650800000000000000000000006c81a8141400000080e0e5b6076ed11197dc444553540000"
    "000102030405060708090a0b0c0d0e0f00001127cdab89674523d101140000402071656c564f4c46";

// Encodes the header into its 64-byte form and writes it at the medium's current end. The
// directory has to be in place already, because the trailer must be the last thing in the file.
void AppendTrailer(qelCVolMemoryMedium& file, const qelCVolume::CVolHeader& header) {
  BYTE bytes[64];
  qelVolEncodeTrailer(header, bytes);
  std::uint64_t end = 0;
  file.GetSize(&end);
  file.WriteAt(end, bytes, 64);
}

// The chain runs twice over the same bytes: written and compared with the literal, then
// recognised, located and read as a directory. The fixed time and GUID keep the output repeatable,
// since the real close path takes fresh ones.
TEST(VolumeTrailer, EmptyVolumeIsWrittenByteForByte) {
  qelCVolMemoryMedium file;
  qelCVolDirBuilder builder;
  std::uint64_t dir = qelVolWriteDirectory(file, builder, 3);
  EXPECT_EQ(dir, 0u);
  qelCVolume::CVolHeader header;
  // Both numbers are 20 because the directory is the whole volume: a 12-byte chunk header plus 8
  // bytes of empty directory. The first is the volume size without its trailer, the second the
  // distance from the volume's end back to the directory chunk.
  qelVolMakeTrailer(header, 20, 20, FixedTime(), FixedFamily());
  AppendTrailer(file, header);
  EXPECT_EQ(Contents(file), FromHex(kEmptyVolume));

  qelCVolume::CVolHeader read;
  // Starts at a wrong value so that the 0 expected below proves the call wrote it.
  std::uint64_t start = 99;
  ASSERT_EQ(qelVolRecognise(file, &read, &start), 1);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(std::memcmp(&read, &header, sizeof header), 0);
  // Start plus volume size minus back offset: 0 + 20 - 20 = 0.
  EXPECT_EQ(qelVolDirectoryPosition(read, start), 0u);
  qelCVolDirectory directory;
  ASSERT_EQ(directory.Read(file, start, read), 1);
  EXPECT_EQ(directory.GetCount(), 0u);
}

TEST(VolumeTrailer, WrittenTrailerHasAFreshFamilyAndTheCloseTime) {
  FILETIME before = plat::CurrentFileTime();
  qelCVolume::CVolHeader first, second;
  for (qelCVolume::CVolHeader* h : {&first, &second}) {
    // Each volume gets its own medium and the same empty content, so a differing family GUID can
    // come only from the trailer writer.
    qelCVolMemoryMedium file;
    qelCVolDirBuilder builder;
    // The directory is written while the arguments are evaluated, so it is in the file before the
    // trailer follows it. The 0 is the volume start.
    qelVolWriteTrailer(file, 0, qelVolWriteDirectory(file, builder, 3), h);
    EXPECT_EQ(qelVolRecognise(file, nullptr, nullptr), 1);
    EXPECT_EQ(plat::FileTimeValue(file.GetLastWriteTime()), plat::FileTimeValue(h->m_ftLastWriteTime));
  }
  EXPECT_EQ(first.m_dwVersion, 10001u);
  EXPECT_EQ(first.m_dwThisSize, 64u);
  EXPECT_EQ(first.m_dwSize, 20u);
  EXPECT_EQ(first.m_dwDirBackOffset, 20u);
  EXPECT_EQ(std::memcmp(&first.m_guidCompression, &qelGUID_CompressDeflate, 16), 0);
  EXPECT_NE(std::memcmp(&first.m_guidFamily, &second.m_guidFamily, 16), 0);
  EXPECT_EQ(first.m_guidFamily.Data3 >> 12, 4);  // a random GUID
  // The two clock readings bracket both trailers, so the test needs no exact time.
  EXPECT_GE(plat::FileTimeValue(first.m_ftLastWriteTime), plat::FileTimeValue(before));
  EXPECT_LE(plat::FileTimeValue(second.m_ftLastWriteTime), plat::FileTimeValue(plat::CurrentFileTime()));
}

TEST(VolumeTrailer, RefusesVolumesItsFieldsCannotDescribe) {
  qelCVolMemoryMedium file;
  Bytes big(0x1000000, 0);  // a directory chunk of 16 MiB is past the 24-bit back offset
  // The chunk has to keep its full length: with its header it spans 0x100000C bytes, while 24 bits
  // reach only 0xFFFFFF. Zeros that were packed would shrink and fit.
  std::uint64_t dir = qelVolWriteChunk(file, big.data(), static_cast<DWORD>(big.size()), 0);
  EXPECT_ANY_THROW(qelVolWriteTrailer(file, 0, dir, nullptr));
  // A directory position at the very end gives a back offset of 0, less than the 12 bytes of a
  // chunk header.
  EXPECT_ANY_THROW(qelVolWriteTrailer(file, 0, file.GetLength(), nullptr));  // no directory chunk
}

// A volume of one item after 1000 foreign bytes, with its trailer patched by each case.
struct Crafted {
  Bytes bytes;
  std::uint64_t start = 0;
};

Crafted CraftVolume(const std::function<void(qelCVolume::CVolHeader&)>& patch, bool fixCRC,
                    const Bytes& tail = {}) {
  qelCVolMemoryMedium file;
  Bytes prefix(1000, 0xAB);
  file.WriteAt(0, prefix.data(), 1000);
  Bytes item = TextData(300);
  qelCVolume::CVolEntry entry{};
  entry.m_dwFlags = qelCVolume::CVolEntry::validFileData;
  entry.m_dwSrcSize = 300;
  // Entry offsets count from the volume start, not the file start, so the 1000 foreign bytes are
  // taken off and this item lands at 0.
  entry.m_ofFileData = static_cast<DWORD>(qelVolWriteChunk(file, item.data(), 300, 3) - 1000);
  qelCVolDirBuilder builder;
  builder.Add(entry, "item.txt", nullptr, nullptr, 0);
  std::uint64_t dir = qelVolWriteDirectory(file, builder, 3);
  qelCVolume::CVolHeader header;
  // The file holds no trailer yet, so its length less the prefix is exactly the volume size the
  // trailer must record.
  qelVolMakeTrailer(header, static_cast<DWORD>(file.GetLength() - 1000),
                    static_cast<DWORD>(file.GetLength() - dir), FixedTime(), FixedFamily());
  patch(header);
  BYTE bytes[64];
  qelVolEncodeTrailer(header, bytes);
  if (fixCRC) {
    // The checksum is computed from encoded bytes, so the patched header is encoded once to obtain
    // it and again to carry it. Without this, a patched field would be refused for its CRC and its
    // own check would go untested.
    header.m_dwThisCRC = qelVolTrailerCRC(bytes);
    qelVolEncodeTrailer(header, bytes);
  }
  Crafted c;
  c.bytes = Contents(file);
  c.bytes.insert(c.bytes.end(), bytes, bytes + 64);
  c.bytes.insert(c.bytes.end(), tail.begin(), tail.end());
  return c;
}

int Recognise(const Bytes& bytes, std::uint64_t* start = nullptr) {
  qelCVolMemoryMedium file(bytes.data(), bytes.size());
  return qelVolRecognise(file, nullptr, start);
}

TEST(VolumeTrailer, RecognitionAcceptsOnlySoundTrailers) {
  using H = qelCVolume::CVolHeader;
  auto keep = [](H&) {};
  // Trailers of 64 to 127 bytes are read; a longer one leaves its size byte before " qelVOLF".
  Bytes longTail(36, 0);
  // The 36 bytes follow the usual 64 and make a trailer of 100. Its last nine bytes are the size
  // byte, here at index 27, and the 8-byte text id from index 28.
  longTail[27] = 100;
  std::memcpy(longTail.data() + 28, " qelVOLF", 8);
  // A case with fixCRC set isolates the patched field; only the bad CRC case leaves the old
  // checksum standing. The size cases probe the edge of the 1000-byte prefix: growing by 1000 puts
  // the start at 0, growing by 1001 would put it at -1. In the accepted one the shifted back
  // offset points into the filler, so recognition checks the range of that field, not the chunk it
  // leads to.
  struct Case {
    const char* name;
    std::function<void(H&)> patch;
    bool fixCRC;
    Bytes tail;
    int expected;
  } cases[] = {
      {"as written", keep, true, {}, 1},
      {"bad CRC", [](H& h) { h.m_guidFamily.Data1 ^= 1; }, false, {}, 0},
      {"version 9999", [](H& h) { h.m_dwVersion = 9999; }, true, {}, 0},
      {"version 11000", [](H& h) { h.m_dwVersion = 11000; }, true, {}, 0},
      {"version 10000", [](H& h) { h.m_dwVersion = 10000; }, true, {}, 1},
      {"version 10999", [](H& h) { h.m_dwVersion = 10999; }, true, {}, 1},
      {"size past the file", [](H& h) { h.m_dwSize += 1001; }, true, {}, 0},
      {"size up to the file start", [](H& h) { h.m_dwSize += 1000; h.m_dwDirBackOffset = h.m_dwDirBackOffset + 1000; }, true, {}, 1},
      {"back offset past the volume", [](H& h) { h.m_dwDirBackOffset = h.m_dwSize + 1; }, true, {}, 0},
      {"back offset shorter than a chunk header", [](H& h) { h.m_dwDirBackOffset = 11; }, true, {}, 0},
      {"text id", [](H& h) { h.m_szTextId[7] = 'G'; }, true, {}, 0},
      {"trailer size 63", [](H& h) { h.m_dwThisSize = 63; }, true, {}, 0},
      {"trailer size 128", [](H& h) { h.m_dwThisSize = 128; }, true, {}, 0},
      {"trailer size 100", [](H& h) { h.m_dwThisSize = 100; }, true, longTail, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crafted v = CraftVolume(c.patch, c.fixCRC, c.tail);
    std::uint64_t start = 0;
    EXPECT_EQ(Recognise(v.bytes, &start), c.expected);
    // The sum below counts a 64-byte trailer, so the case with the longer one is left out.
    if (c.expected && c.tail.empty()) {
      qelCVolume::CVolHeader h;
      qelCVolMemoryMedium file(v.bytes.data(), v.bytes.size());
      ASSERT_EQ(qelVolRecognise(file, &h, &start), 1);
      EXPECT_EQ(start + h.m_dwSize + 64, v.bytes.size());
    }
  }
}

TEST(VolumeTrailer, VolumeAfterForeignBytesStartsWhereTheyEnd) {
  Crafted v = CraftVolume([](qelCVolume::CVolHeader&) {}, true);
  qelCVolMemoryMedium file(v.bytes.data(), v.bytes.size());
  qelCVolume::CVolHeader h;
  std::uint64_t start = 0;
  ASSERT_EQ(qelVolRecognise(file, &h, &start), 1);
  EXPECT_EQ(start, 1000u);
  EXPECT_EQ(h.m_dwSize + 64 + 1000, v.bytes.size());
  qelCVolDirectory dir;
  ASSERT_EQ(dir.Read(file, start, h), 1);
  ASSERT_EQ(dir.GetCount(), 1u);
  qelCVolume::CVolEntry e;
  dir.GetEntry(0, e);
  EXPECT_EQ(e.m_ofFileData, 0u);  // counted from the volume start
  BYTE* data = nullptr;
  DWORD size = 0;
  // The third argument bounds the chunk at the volume's end, which keeps the trailer out of reach
  // of the item.
  ASSERT_EQ(qelVolReadChunk(file, start + e.m_ofFileData, start + h.m_dwSize, &data, &size), 1);
  EXPECT_EQ(Bytes(data, data + size), TextData(300));
  // The read hands over a buffer from the engine's allocator, and the caller must release it with
  // the matching call.
  qelMemFree(data);
}

TEST(VolumeTrailer, ShortAndForeignFilesAreNoVolumes) {
  EXPECT_EQ(Recognise({}), 0);
  EXPECT_EQ(Recognise(FromHex("2071656c564f4c46")), 0);  // " qelVOLF" alone: 8 bytes
  EXPECT_EQ(Recognise(TextData(5000)), 0);
  Bytes cut = FromHex(kEmptyVolume);
  // 83 bytes less the 64 of the trailer leave 19, one short of the recorded 20. The trailer itself
  // is untouched, so its CRC still matches and the size alone decides.
  cut.erase(cut.begin(), cut.begin() + 1);  // the size now reaches before the file
  EXPECT_EQ(Recognise(cut), 0);
}

TEST(VolumeTrailer, DiskVolumeIsRecognisedAndCarriesItsCloseTime) {
  testing_support::TempDir dir;
  std::string path = dir.File("saved.vol");
  qelCVolume::CVolHeader written;
  {
    // The medium lives in an inner scope so that it is closed before the file is opened again by
    // path and its time is examined.
    qelCVolDiskMedium file;
    ASSERT_EQ(file.Open(path.c_str(), qelCVolDiskMedium::modeCreate), 1);
    qelCVolDirBuilder builder;
    qelVolWriteTrailer(file, 0, qelVolWriteDirectory(file, builder, 3), &written);
  }
  qelCVolume::CVolHeader read;
  std::uint64_t start = 1;
  ASSERT_EQ(qelVolIsReadable(path.c_str(), &read, &start), 1);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(read.m_dwThisCRC, written.m_dwThisCRC);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The file's modification time is taken from the trailer; whole seconds are compared, leaving
  // finer fractions aside.
  EXPECT_EQ(st.st_mtim.tv_sec, plat::UnixFromFileTime(written.m_ftLastWriteTime));

  testing_support::WriteFile(dir.File("plain.txt"), "not a volume at all");
  // Foreign content, a missing file and a folder all give a plain 0, so callers can probe any of
  // these paths without catching an exception.
  EXPECT_EQ(qelVolIsReadable(dir.File("plain.txt").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(qelVolIsReadable(dir.File("missing.vol").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(qelVolIsReadable(dir.Path().c_str(), nullptr, nullptr), 0);  // a folder
}

}  // namespace
