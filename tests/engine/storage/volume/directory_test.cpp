// Directories: written byte for byte, read back, and refused when any size or
// offset in them points outside the directory, the pool or the volume.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/file_attributes.h"
#include "volume_fixtures.h"

using namespace volume_test;
using Entry = qelCVolume::CVolEntry;

namespace {

// Two entries: "a.txt" (5 bytes at 0, directory data "xy", source name the same
// text) and the folder "dir" packed from "C:\src\dir".
const char kTwoEntries[] =
    "48000000"
    "0000000f000000000600000000000000060000000500000020000000222211110000d001"
    "01000009ffffffff0c000000ffffffff100000000000000010000000222211110000d001"
    "1b000000"
    "020000007879612e7478740064697200433a5c7372635c64697200";

// In kTwoEntries this time appears low half first: 22221111 for 0x11112222, then 0000d001 for
// 0x01D00000.
const FILETIME kTime = plat::FileTimeOf(0x01D0000011112222ull);

// Fills the builder with the two entries whose encoded form is kTwoEntries, so the fields here and
// that text must change together. The first entry's flag byte is 0f, four bits, although two are
// set here: the builder adds those for a valid entry and for directory data.
void BuildTwoEntries(qelCVolDirBuilder& builder) {
  Entry file{};
  file.m_dwFlags = Entry::validFileData | Entry::validSrcAttributes;
  file.m_ofFileData = 0;
  file.m_dwSrcSize = 5;
  file.m_dwSrcAttributes = win::FILE_ATTRIBUTE_ARCHIVE;
  file.m_ftLastWriteTime = kTime;
  // The pool begins with the directory data, a 4-byte length and "xy", so the name lands at offset
  // 6. Alias and source name are equal and share that offset.
  builder.Add(file, "a.txt", "a.txt", "xy", 2);
  Entry folder{};
  folder.m_dwFlags = Entry::validSrcAttributes;
  // A folder has no chunk, and its offset is written as ffffffff.
  folder.m_ofFileData = qelVolNoOffset;
  folder.m_dwSrcAttributes = win::FILE_ATTRIBUTE_DIRECTORY;
  folder.m_ftLastWriteTime = kTime;
  builder.Add(folder, "dir", "C:\\src\\dir", nullptr, 0);
}

TEST(VolumeDirectory, WrittenByteForByteAndReadBack) {
  qelCVolDirBuilder builder;
  BuildTwoEntries(builder);
  EXPECT_EQ(builder.GetCount(), 2u);
  DWORD size = 0;
  BYTE* data = builder.Encode(&size);
  Bytes encoded(data, data + size);
  // Encode hands over a buffer that the caller must free; the vector keeps the bytes for the
  // comparisons below.
  qelMemFree(data);
  ASSERT_EQ(encoded, FromHex(kTwoEntries));

  qelCVolDirectory dir;
  // The last argument bounds the file data offsets. The one used here is 0, far below 1000.
  ASSERT_EQ(dir.Parse(encoded.data(), size, 1000), 1);
  ASSERT_EQ(dir.GetCount(), 2u);
  // 4 + 2 bytes of directory data, 6 for "a.txt", 4 for "dir" and 11 for the source path, with the
  // closing zeros counted, make 27.
  EXPECT_EQ(dir.GetPoolSize(), 27u);
  Entry a, b;
  dir.GetEntry(0, a);
  dir.GetEntry(1, b);
  EXPECT_EQ(a.m_dwEntryId, 0u);
  EXPECT_EQ(b.m_dwEntryId, 1u);
  EXPECT_STREQ(dir.GetAlias(a), "a.txt");
  EXPECT_EQ(dir.GetSrcName(a), dir.GetAlias(a));  // the same text is stored once
  EXPECT_STREQ(dir.GetSrcName(b), "C:\\src\\dir");
  DWORD dirSize = 0;
  const BYTE* dirData = dir.GetDirData(a, &dirSize);
  ASSERT_NE(dirData, nullptr);
  EXPECT_EQ(Bytes(dirData, dirData + dirSize), FromHex("7879"));
  EXPECT_EQ(dir.GetDirData(b, &dirSize), nullptr);
  // dirSize still held 2 from the first entry, so this shows that the call resets it when there is
  // no data.
  EXPECT_EQ(dirSize, 0u);
  BYTE again[36];
  qelVolEncodeEntry(b, again);
  // The entry array follows the 4-byte size, and each entry takes 36 bytes, so the second one lies
  // at 40 to 75.
  EXPECT_EQ(Bytes(again, again + 36), Bytes(encoded.begin() + 40, encoded.begin() + 76));
}

TEST(VolumeDirectory, DirectoryDataSizeWithoutDataStoresNothing) {
  qelCVolDirBuilder builder;
  Entry e{};
  // A size of 12 comes with a null pointer. The builder must go by the pointer and neither read
  // nor record 12 bytes.
  builder.Add(e, "x", nullptr, nullptr, 12);
  DWORD size = 0;
  BYTE* data = builder.Encode(&size);
  qelCVolDirectory dir;
  // A bound of 0 is enough because the entry has no file data whose offset would need checking.
  ASSERT_EQ(dir.Parse(data, size, 0), 1);
  // The encoded bytes are freed before the entry is read, so the directory has to keep a copy of
  // its own.
  qelMemFree(data);
  Entry read;
  dir.GetEntry(0, read);
  // The entry was added with no flags. Reading back validEntry alone shows that the builder set
  // it, and that no directory data flag came along.
  EXPECT_EQ(read.m_dwFlags, Entry::validEntry);
  EXPECT_EQ(read.m_odDirData, qelVolNoOffset);
}

TEST(VolumeDirectory, EveryOffsetAndSizeIsChecked) {
  // Offsets in kTwoEntries: E at 0, entry "a.txt" at 4, entry "dir" at 40, P at 76, pool at 80.
  struct Case {
    const char* name;
    // Each patch changes as little as it can around a limit. A chunk header at 988 ends at 988 +
    // 12 = 1000 and fits, at 989 it does not. Directory data of 23 bytes with its 4-byte length
    // fills the pool of 27, 24 bytes pass it. A pool of 27 has valid offsets 0 to 26, so 27 is the
    // first alias offset refused.
    std::function<void(Bytes&)> patch;
    int expected;
  } cases[] = {
      {"as written", [](Bytes&) {}, 1},
      {"entry array not a multiple of 36", [](Bytes& b) { Put32(b, 0, 71); }, 0},
      {"entry array past the data", [](Bytes& b) { Put32(b, 0, 108); }, 0},
      {"entry array size huge", [](Bytes& b) { Put32(b, 0, 0xFFFFFFDCu); }, 0},
      {"pool past the data", [](Bytes& b) { Put32(b, 76, 28); }, 0},
      {"pool smaller than written", [](Bytes& b) { Put32(b, 76, 26); }, 0},  // cuts the last zero
      {"alias offset outside the pool", [](Bytes& b) { Put32(b, 12, 27); }, 0},
      {"alias offset far outside", [](Bytes& b) { Put32(b, 48, 0x7FFFFFFFu); }, 0},
      {"source name without its zero", [](Bytes& b) { b[106] = 'x'; }, 0},
      {"source name outside the pool", [](Bytes& b) { Put32(b, 56, 40); }, 0},
      {"directory data longer than the pool", [](Bytes& b) { Put32(b, 80, 24); }, 0},
      {"directory data up to the pool's end", [](Bytes& b) { Put32(b, 80, 23); }, 1},
      {"directory data offset none", [](Bytes& b) { Put32(b, 16, 0xFFFFFFFFu); }, 0},
      {"chunk header past the trailer", [](Bytes& b) { Put32(b, 8, 989); }, 0},
      {"chunk header just before the trailer", [](Bytes& b) { Put32(b, 8, 988); }, 1},
      {"file data without an offset", [](Bytes& b) { Put32(b, 8, 0xFFFFFFFFu); }, 0},
      {"entry without validEntry is not examined",
       [](Bytes& b) { b[43] = 0; Put32(b, 48, 5000); Put32(b, 56, 5000); }, 1},
      {"folder entry's offset is not examined", [](Bytes& b) { Put32(b, 44, 5000); }, 1},
      {"cut inside the pool size", [](Bytes& b) { b.resize(78); }, 0},
      {"three bytes", [](Bytes& b) { b.resize(3); }, 0},
      {"nothing: no entries", [](Bytes& b) { b.clear(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bytes are decoded anew for every case, so one patch cannot reach the next.
    Bytes bytes = FromHex(kTwoEntries);
    c.patch(bytes);
    qelCVolDirectory dir;
    EXPECT_EQ(dir.Parse(bytes.data(), static_cast<DWORD>(bytes.size()), 1000), c.expected);
    if (!c.expected) {
      // A refused directory must be empty, so that no entry with an unchecked offset can be
      // fetched from it.
      EXPECT_EQ(dir.GetCount(), 0u);
    }
  }
}

// A whole volume in memory: the items' chunks, the directory, the trailer.
struct Item {
  const char* alias;
  // For a folder this stays empty, and the folder flag below is what tells it from an empty file.
  Bytes data;
  bool folder;
};

// Appends a volume to the file in the order its parts depend on each other: the chunks first,
// because the entries need their offsets, then the directory, then the trailer that points back to
// it. The start must be the position at which the volume begins, since stored offsets count from
// there and not from the file's beginning.
qelCVolume::CVolHeader WriteVolume(qelCVolMemoryMedium& file, std::uint64_t start,
                                   const std::vector<Item>& items) {
  qelCVolDirBuilder builder;
  for (const Item& item : items) {
    Entry e{};
    // Folders and empty files keep this value; it is replaced once a chunk has been written.
    e.m_ofFileData = qelVolNoOffset;
    e.m_dwFlags = Entry::validSrcAttributes;
    e.m_dwSrcAttributes = item.folder ? win::FILE_ATTRIBUTE_DIRECTORY : win::FILE_ATTRIBUTE_ARCHIVE;
    e.m_ftLastWriteTime = kTime;
    if (!item.folder) {
      // The flag is set before the size is looked at, so an empty file counts as having file data
      // although no chunk is written for it.
      e.m_dwFlags = e.m_dwFlags | Entry::validFileData;
      e.m_dwSrcSize = static_cast<DWORD>(item.data.size());
      if (!item.data.empty())
        e.m_ofFileData = static_cast<DWORD>(
            qelVolWriteChunk(file, item.data.data(), e.m_dwSrcSize, 3) - start);
    }
    builder.Add(e, item.alias, nullptr, nullptr, 0);
  }
  qelCVolume::CVolHeader header;
  // The inner call runs first and returns where the directory went, which the trailer needs. The
  // header filled in here is returned so that callers can find the directory.
  qelVolWriteTrailer(file, start, qelVolWriteDirectory(file, builder, 3), &header);
  return header;
}

TEST(VolumeDirectory, VolumeOfFilesFoldersAndEmptyFilesReadsBack) {
  qelCVolMemoryMedium file;
  // Random bytes in front stand for other content that a volume may be appended to. With a start
  // of 1000, offsets wrongly taken from the file's beginning would miss the chunks.
  Bytes prefix = RandomData(1000, 4);
  file.WriteAt(0, prefix.data(), 1000);
  std::vector<Item> items = {{"text.ini", TextData(7000), false},
                             {"noise.bin", RandomData(3000, 5), false},
                             {"empty.txt", {}, false},
                             {"levels", {}, true}};
  WriteVolume(file, 1000, items);

  qelCVolume::CVolHeader header;
  std::uint64_t start = 0;
  // The start is not passed in; it must be worked out from the trailer at the end of the file.
  ASSERT_EQ(qelVolRecognise(file, &header, &start), 1);
  ASSERT_EQ(start, 1000u);
  qelCVolDirectory dir;
  ASSERT_EQ(dir.Read(file, start, header), 1);
  ASSERT_EQ(dir.GetCount(), items.size());
  for (DWORD i = 0; i < dir.GetCount(); ++i) {
    SCOPED_TRACE(items[i].alias);
    Entry e;
    dir.GetEntry(i, e);
    EXPECT_STREQ(dir.GetAlias(e), items[i].alias);
    EXPECT_EQ(e.m_dwEntryId, i);
    EXPECT_EQ(e.m_dwSrcSize, items[i].data.size());
    // The flag follows the kind of item, not its size, so empty.txt has it and levels does not.
    EXPECT_EQ(!!(e.m_dwFlags & Entry::validFileData), !items[i].folder);
    EXPECT_EQ(e.m_dwSrcAttributes & win::FILE_ATTRIBUTE_DIRECTORY,
              items[i].folder ? win::FILE_ATTRIBUTE_DIRECTORY : 0u);
    // Both empty.txt and levels take this way out, since neither has a chunk to read.
    if (items[i].data.empty()) {
      EXPECT_EQ(e.m_ofFileData, qelVolNoOffset);
      continue;
    }
    BYTE* data = nullptr;
    DWORD size = 0;
    // The stored offset counts from the volume's start, so the start is added back. The limit is
    // the volume's end, given as a position in the file.
    ASSERT_EQ(qelVolReadChunk(file, start + e.m_ofFileData, start + header.m_dwSize, &data, &size), 1);
    EXPECT_EQ(Bytes(data, data + size), items[i].data);
    qelMemFree(data);
  }
}

TEST(VolumeDirectory, DirectoryChunkMustFitTheVolume) {
  // A volume whose directory chunk is patched so that its sizes reach past the trailer or claim too much.
  struct Case {
    const char* name;
    // The patch gets the directory chunk's position because it depends on how well the item before
    // it compressed.
    std::function<void(Bytes&, size_t dirAt)> patch;
  } cases[] = {
      {"stored size past the trailer", [](Bytes& b, size_t at) { Put32(b, at + 8, 5000); }},
      {"huge unpacked size",
       [](Bytes& b, size_t at) { b[at + 3] = 0x80; Put32(b, at + 4, 8); Put32(b, at + 8, 0xFFFFFFF0u); }},
      {"not a chunk", [](Bytes& b, size_t at) { b[at] = 'W'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qelCVolMemoryMedium written;
    qelCVolume::CVolHeader header = WriteVolume(written, 0, {{"a", TextData(100), false}});
    Bytes bytes = Contents(written);
    // The trailer gives the directory's place as a distance back from the volume's end. The volume
    // starts at 0 here, so the difference is also the index into bytes.
    size_t dirAt = header.m_dwSize - header.m_dwDirBackOffset;
    c.patch(bytes, dirAt);
    // The trailer stays sound, so the file is recognised; its directory is not valid.
    qelCVolMemoryMedium file(bytes.data(), bytes.size());
    std::uint64_t start = 0;
    // Recognition has to succeed first, or the refusal below would say nothing about the
    // directory. It also fills the header again, from the patched file.
    ASSERT_EQ(qelVolRecognise(file, &header, &start), 1);
    qelCVolDirectory dir;
    EXPECT_EQ(dir.Read(file, start, header), 0);
    // As after a failed Parse, a failed Read leaves no entries behind.
    EXPECT_EQ(dir.GetCount(), 0u);
  }
}

}  // namespace
