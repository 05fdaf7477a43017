// Volume objects: volumes written byte for byte as the format lays them out,
// appended after other bytes, read back item by item, unpacked with their times
// and attributes; files that are no sound volume refused; unpacked names kept
// inside the target folder.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "platform/file_attributes.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "volume_fixtures.h"

using namespace volume_test;
using testing_support::ReadFile;
using testing_support::WriteFile;
using Entry = qelCVolume::CVolEntry;

namespace {

// An engine object deleted at the end of the scope.
struct Vol {
  // Owned by the struct: the destructor deletes it even when a failed ASSERT leaves the test
  // early. Copying a Vol would delete the same object twice. Where a test declares a memory medium
  // before its Vol, the volume object is destroyed first, so the medium outlives it.
  qelCVolume* p = qelNEW qelCVolume(nullptr, "test volume");
  ~Vol() { delete p; }
  qelCVolume* operator->() { return p; }
};

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A source status with a name, a time and attributes.
qelCVolStatus Status(const char* name, std::uint64_t time, BYTE attributes) {
  qelCVolStatus s;
  // Clearing the whole struct gives the fields not set below a defined value. It also supplies the
  // terminator of the name, since strncpy copies at most one byte less than the buffer holds.
  std::memset(&s, 0, sizeof s);
  std::strncpy(s.m_szFullName, name, sizeof s.m_szFullName - 1);
  s.m_mtime = plat::FileTimeOf(time);
  s.m_attribute = attributes;
  return s;
}

// Wraps the bytes in a memory medium and packs it under the alias. Without a status the entry gets
// no source attributes. Directory data is passed with its length less the terminator, so "xyz" is
// stored as 3 bytes, and a null pointer goes with length 0.
void PackBytes(qelCVolume* v, const char* alias, const Bytes& data, const qelCVolStatus* status = nullptr,
               const char* dirData = nullptr) {
  qelCVolMemoryMedium src(data.data(), data.size());
  v->FilePack(alias, &src, dirData, dirData ? static_cast<DWORD>(std::strlen(dirData)) : 0, status,
              qelVolPackPreserve);
}

// Unpacks into a fresh medium, so the result holds this item's bytes and nothing left from an
// earlier call.
Bytes Unpack(qelCVolume* v, const char* alias) {
  qelCVolMemoryMedium out;
  v->FileUnpack(alias, &out);
  return Contents(out);
}

std::uint64_t MTime(const std::string& path) {
  plat::FileStatus st;
  EXPECT_TRUE(plat::GetFileStatus(path, st)) << path;
  return plat::FileTimeValue(st.lastWrite);
}

constexpr std::uint64_t kOddTime = 0x01D0123456789ABCull;      // not on a whole second
// File times count units of 100 ns, 10,000,000 to the second. The remainder here is 2,088,252, so
// rounding down drops about 0.21 s. Items keep the rounded value, which is what the tests expect
// back.
constexpr std::uint64_t kOddTimeWhole = kOddTime - kOddTime % 10000000;

class VolumeObject : public EngineTest {
 protected:
  testing_support::TempDir dir;
};

TEST_F(VolumeObject, EmptyVolumeRoundTrip) {
  std::string path = dir.File("empty.vol");
  Vol v;
  v->Open(path.c_str(), qelVolModeWrite, qelVolPackDefault);
  EXPECT_EQ(v->GetOpenMode(), qelVolModeWrite);
  v->Close();
  EXPECT_FALSE(v->IsOpen());
  // A stored directory of 8 zero bytes (no entries, no pool), then the trailer.
  Bytes bytes = AsBytes(ReadFile(path));
  // The sum is the 12-byte chunk header, the 8 directory bytes and the 64-byte trailer: 84 bytes
  // in all.
  ASSERT_EQ(bytes.size(), 12u + 8u + 64u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20), FromHex("5646000069df22650800000000000000" "00000000"));
  // The header can still be read after Close, and the time it records is also the one set on the
  // file itself.
  EXPECT_EQ(MTime(path), plat::FileTimeValue(v->GetHeader().m_ftLastWriteTime));

  v->Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
  ASSERT_TRUE(v->IsOpen());
  EXPECT_EQ(v->GetEntryCount(), 0u);
  EXPECT_EQ(v->FileFind("anything"), 0);
  // The recorded size covers the 12 + 8 bytes before the trailer and leaves out the trailer's own
  // 64.
  EXPECT_EQ(v->GetHeader().m_dwSize, 20u);
  EXPECT_EQ(v->GetHeader().m_dwVersion, 10001u);
}

TEST_F(VolumeObject, ItemsAreNumberedInPackOrderStoredOrCompressed) {
  qelCVolMemoryMedium file;
  // Text is chosen because it compresses and noise because it does not, so one volume holds both
  // kinds of chunk. The third item is empty and gets no chunk.
  Bytes text = TextData(7000), noise = RandomData(3000, 7);
  Vol v;
  v->Open(&file, qelVolModeWrite, qelVolPackDefault);
  PackBytes(v.p, "text.ini", text);
  PackBytes(v.p, "noise.bin", noise);
  PackBytes(v.p, "empty.dat", {});
  v->Close();

  v->Open(&file, qelVolModeRead, qelVolPackDefault);
  ASSERT_EQ(v->GetEntryCount(), 3u);
  const char* aliases[] = {"text.ini", "noise.bin", "empty.dat"};
  std::uint64_t lastChunk = 0;
  for (DWORD i = 0; i < 3; ++i) {
    SCOPED_TRACE(aliases[i]);
    Entry e;
    ASSERT_EQ(v->GetEntry(i, e), 1);
    EXPECT_EQ(e.m_dwEntryId, i);
    EXPECT_STREQ(v->GetEntryAlias(e), aliases[i]);
    // Packed from a file object with no name: no attributes, the alias stands for the source name.
    EXPECT_EQ(e.m_dwFlags, Entry::validEntry | Entry::validFileData);
    // This compares pointers, not text: with no source name recorded, both calls must return the
    // very same string.
    EXPECT_EQ(v->GetEntrySrcName(e), v->GetEntryAlias(e));
    if (i == 0) {
      EXPECT_EQ(v->GetItemPosition(e), 0u);
    } else if (i == 1) {
      // Positions count from the start of the volume. The second chunk must lie beyond the first
      // one's 12-byte header plus at least one byte of data. The exact distance depends on how far
      // the text compressed, so only this lower bound is checked.
      EXPECT_GT(v->GetItemPosition(e), lastChunk + 12);
    }
    lastChunk = v->GetItemPosition(e);
  }
  qelCVolume::CFileChunk chunk;
  Entry e;
  v->FindEntry("text.ini", &e, nullptr);
  ASSERT_EQ(v->GetItemChunk(e, chunk), 1);
  EXPECT_EQ(chunk.m_wPackedFlag, 1);
  v->FindEntry("noise.bin", &e, nullptr);
  ASSERT_EQ(v->GetItemChunk(e, chunk), 1);
  EXPECT_EQ(chunk.m_wPackedFlag, 0);
  // The checksum of a stored chunk is taken over the plain item bytes, without the chunk header.
  EXPECT_EQ(chunk.m_dwNotPackedCRC, crc32(0, noise.data(), 3000));
  v->FindEntry("empty.dat", &e, nullptr);
  // An empty item is marked by the "no offset" value, not by offset 0, which is a real position:
  // that of the first chunk.
  EXPECT_EQ(e.m_ofFileData, qelVolNoOffset);
  EXPECT_EQ(e.m_dwSrcSize, 0u);

  EXPECT_EQ(Unpack(v.p, "TEXT.INI"), text);  // letters compared without case
  EXPECT_EQ(Unpack(v.p, "noise.bin"), noise);
  EXPECT_EQ(Unpack(v.p, "empty.dat"), Bytes{});
}

TEST_F(VolumeObject, WrittenBytesAreThoseTheFormatLaysOut) {
  Bytes text = TextData(70000), noise = RandomData(2000, 8);
  qelCVolStatus a = Status("C:\\src\\text.ini", kOddTime, win::FILE_ATTRIBUTE_ARCHIVE);
  qelCVolStatus b = Status("noise.bin", kOddTime, win::FILE_ATTRIBUTE_READONLY);
  qelCVolStatus folder = Status("C:\\src\\levels", kOddTime, win::FILE_ATTRIBUTE_DIRECTORY);
  qelCVolMemoryMedium written;
  Bytes prefix = RandomData(1000, 9);
  // The foreign bytes put the volume's start at 1000, so a mix-up between file positions and
  // volume offsets shows up as a difference. With a start of 0 the two would be equal.
  written.WriteAt(0, prefix.data(), 1000);
  {
    Vol v;
    v->Open(&written, qelVolModeAppend, qelVolPackDefault);
    PackBytes(v.p, "text.ini", text, &a, "xyz");
    PackBytes(v.p, "noise.bin", noise, &b);
    // A folder is packed with no source medium at all; its directory attribute comes from the
    // status.
    v->FilePack("levels", nullptr, nullptr, 0, &folder, qelVolPackPreserve);
    v->Close();
  }

  // The same volume from the format's own pieces.
  qelCVolMemoryMedium expected;
  expected.WriteAt(0, prefix.data(), 1000);
  qelCVolDirBuilder builder;
  Entry e{};
  e.m_dwFlags = Entry::validFileData | Entry::validSrcAttributes;
  // The entry is reused for all three items, so this time carries over to the later ones. Flags,
  // size, attributes and offset are set again wherever they differ.
  e.m_ftLastWriteTime = plat::FileTimeOf(kOddTimeWhole);
  e.m_dwSrcSize = 70000;
  e.m_dwSrcAttributes = win::FILE_ATTRIBUTE_ARCHIVE;
  // The chunk writer returns a position in the medium, while entries store offsets from the
  // volume's start, hence the subtraction of 1000. The last argument is the pack level and has to
  // match the one the volume used, or the compressed bytes would differ.
  e.m_ofFileData = static_cast<DWORD>(qelVolWriteChunk(expected, text.data(), 70000, 3) - 1000);
  builder.Add(e, "text.ini", "C:\\src\\text.ini", "xyz", 3);
  e.m_dwSrcSize = 2000;
  e.m_dwSrcAttributes = win::FILE_ATTRIBUTE_READONLY;
  e.m_ofFileData = static_cast<DWORD>(qelVolWriteChunk(expected, noise.data(), 2000, 3) - 1000);
  builder.Add(e, "noise.bin", "noise.bin", nullptr, 0);
  // The folder entry lacks the file data flag, so its size is 0 and its offset is the "no offset"
  // value.
  e.m_dwFlags = Entry::validSrcAttributes;
  e.m_dwSrcSize = 0;
  e.m_dwSrcAttributes = win::FILE_ATTRIBUTE_DIRECTORY;
  e.m_ofFileData = qelVolNoOffset;
  builder.Add(e, "levels", "C:\\src\\levels", nullptr, 0);
  std::uint64_t dirAt = qelVolWriteDirectory(expected, builder, 3);

  Bytes got = Contents(written);
  // The medium built by hand ends with the directory. The trailer also carries a time and a family
  // id, so it is decoded and checked by field instead of being compared byte for byte.
  ASSERT_EQ(got.size(), expected.GetLength() + 64);
  EXPECT_TRUE(std::equal(expected.GetData(), expected.GetData() + expected.GetLength(), got.begin()));
  qelCVolume::CVolHeader trailer;
  qelVolDecodeTrailer(got.data() + got.size() - 64, trailer);
  EXPECT_EQ(trailer.m_dwSize, expected.GetLength() - 1000);
  // The back offset is counted from the start of the trailer down to the directory chunk, which is
  // how a reader that begins at the end of the file finds the directory.
  EXPECT_EQ(trailer.m_dwDirBackOffset, expected.GetLength() - dirAt);
  EXPECT_EQ(qelVolRecognise(written, nullptr, nullptr), 1);
}

TEST_F(VolumeObject, VolumeAppendedAfterOtherBytes) {
  std::string path = dir.File("game.exe");
  std::string program(1000, '\x90');
  WriteFile(path, program);
  Bytes text = TextData(5000);
  Vol v;
  v->Open(path.c_str(), qelVolModeAppend, qelVolPackSmallest);
  PackBytes(v.p, "Kezo.ini", text);
  v->Close();

  std::string all = ReadFile(path);
  EXPECT_EQ(all.substr(0, 1000), program);
  v->Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
  ASSERT_TRUE(v->IsOpen());
  EXPECT_EQ(v->GetVolumeStart(), 1000u);
  // The file consists of 1000 foreign bytes, the volume and its 64-byte trailer, and the recorded
  // size covers the middle part alone.
  EXPECT_EQ(v->GetHeader().m_dwSize + 64u + 1000u, all.size());
  Entry e;
  ASSERT_EQ(v->FindEntry("kezo.ini", &e, nullptr), 1);
  // The first item has offset 0 although its chunk lies at byte 1000 of the file.
  EXPECT_EQ(e.m_ofFileData, 0u);
  EXPECT_EQ(Unpack(v.p, "Kezo.ini"), text);

  // A second volume appended hides the first: readers see only the last trailer.
  v->Open(path.c_str(), qelVolModeAppend, qelVolPackDefault);
  PackBytes(v.p, "other.txt", TextData(10));
  v->Close();
  v->Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
  // The second volume starts right after the first one's trailer. For a reader the whole earlier
  // file, first volume included, is now just foreign bytes in front.
  EXPECT_EQ(v->GetVolumeStart(), all.size());
  EXPECT_EQ(v->FileFind("Kezo.ini"), 0);
  EXPECT_EQ(v->FileFind("other.txt"), 1);

  // Append mode needs an existing file. A missing one makes Open throw, and the object is left
  // closed.
  EXPECT_EQ(Thrown([&] { v->Open(dir.File("missing.vol").c_str(), qelVolModeAppend, qelVolPackDefault); }),
            "* volume create failed (" + dir.File("missing.vol") + ")");
  EXPECT_FALSE(v->IsOpen());
}

TEST_F(VolumeObject, SecondOpenFinishesTheVolumeBeingWritten) {
  std::string first = dir.File("first.vol"), second = dir.File("second.vol");
  Vol v;
  v->Open(first.c_str(), qelVolModeWrite, qelVolPackDefault);
  PackBytes(v.p, "a", TextData(100));
  // No Close comes before this call on purpose. Open has to finish the first volume itself, since
  // without its directory and trailer the first file could not be recognised as a volume
  // afterwards.
  v->Open(second.c_str(), qelVolModeWrite, qelVolPackDefault);
  v->Close();
  EXPECT_EQ(qelCVolume::IsReadable(first.c_str()), 1);
  v->Open(first.c_str(), qelVolModeRead, qelVolPackDefault);
  EXPECT_EQ(Unpack(v.p, "a"), TextData(100));
}

TEST_F(VolumeObject, LaterAliasWinsAndDirectoryDataIsKept) {
  qelCVolMemoryMedium file;
  Vol v;
  v->Open(&file, qelVolModeWrite, qelVolPackFastest);
  PackBytes(v.p, "Kezo.ini", AsBytes("old"), nullptr, "dd");
  // The alias differs from the one before only in case, so both give the same lookup key. The
  // earlier entry stays in the directory as number 0 but can no longer be found by name.
  PackBytes(v.p, "KEZO.INI", AsBytes("new"));
  PackBytes(v.p, "slot", AsBytes("x"), nullptr, "level=3");
  v->Close();
  v->Open(&file, qelVolModeRead, qelVolPackDefault);
  EXPECT_EQ(Unpack(v.p, "kezo.ini"), AsBytes("new"));
  qelCVolCountingMedium first;
  v->EntryUnpack(0, &first);  // the hidden entry still reads by its place
  EXPECT_EQ(first.m_dwSize, 3u);
  DWORD size = 0;
  const void* data = v->FileGetDirData("SLOT", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(data), size), "level=3");
  // The lookup finds the later entry, which has no directory data, so the "dd" of the hidden one
  // must not appear. The size still holds 7 from the call before and must be set to 0.
  EXPECT_EQ(v->FileGetDirData("kezo.ini", &size), nullptr);
  EXPECT_EQ(size, 0u);
}

// Aliases are looked up through hash keys (text and terminator) below 64 KiB: a volume
// holding a longer alias is no valid volume, and reading it stops at the directory.
TEST_F(VolumeObject, AnAliasOf64KiBMakesTheFileNoVolume) {
  // The key counts the terminator: 65534 letters make 65535 bytes, the longest that fits, while
  // 65535 letters make 65536 and are refused. The third length lies well beyond the limit.
  for (size_t length : {size_t{65534}, size_t{65535}, size_t{70000}}) {
    qelCVolMemoryMedium file;
    Vol v;
    v->Open(&file, qelVolModeWrite, qelVolPackFastest);
    PackBytes(v.p, std::string(length, 'a').c_str(), AsBytes("x"));
    v->Close();
    v->Open(&file, qelVolModeRead, qelVolPackDefault);
    EXPECT_EQ(v->IsOpen() != 0, length < 65535) << length;
  }
}

TEST_F(VolumeObject, TimesAndAttributesAreRestoredOnUnpacking) {
  std::string src = dir.File("src"), out = dir.File("out");
  ASSERT_TRUE(plat::MakeFolders(src + "/levels/empty"));
  WriteFile(src + "/levels/one.lvl", AsString(TextData(3000)));
  WriteFile(src + "/empty.txt", "");
  {
    plat::PlainFile f;  // a time between whole seconds, which items do not keep
    ASSERT_TRUE(f.Open(src + "/levels/one.lvl", plat::PlainFile::Mode::Update));
    ASSERT_TRUE(f.SetLastWriteTime(plat::FileTimeOf(kOddTime)));
  }
  // The read-only bit is set last, after the file has been opened for update to change its time
  // and closed again.
  ASSERT_TRUE(plat::SetFileAttributeBits(src + "/levels/one.lvl", win::FILE_ATTRIBUTE_READONLY));

  std::string volume = dir.File("data.vol");
  Vol v;
  v->Open(volume.c_str(), qelVolModeWrite, qelVolPackDefault);
  v->FilePack("levels\\one.lvl", (src + "/levels/one.lvl").c_str(), nullptr, 0, qelVolPackPreserve);
  v->FilePack("empty.txt", (src + "/empty.txt").c_str(), nullptr, 0, qelVolPackPreserve);
  v->FilePack("levels\\empty", (src + "/levels/empty").c_str(), nullptr, 0, qelVolPackPreserve);
  // A missing source makes the call throw and adds no entry. The volume stays open for writing,
  // and the entry count of 3 after reopening confirms it.
  EXPECT_EQ(Thrown([&] { v->FilePack("gone", dir.File("gone").c_str(), nullptr, 0, qelVolPackPreserve); }),
            "* file not found (" + dir.File("gone") + ")");
  v->Close();

  v->Open(volume.c_str(), qelVolModeRead, qelVolPackDefault);
  ASSERT_EQ(v->GetEntryCount(), 3u);
  qelCVolStatus status;
  ASSERT_EQ(v->FileGetStatus("LEVELS\\ONE.LVL", status), 1);
  // The status returns the name as the caller spelled it, not the alias as it was packed.
  EXPECT_STREQ(status.m_szFullName, "LEVELS\\ONE.LVL");
  EXPECT_EQ(status.m_attribute, win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(plat::FileTimeValue(status.m_mtime), kOddTimeWhole);
  EXPECT_EQ(status.m_size, 3000u);
  Entry e;
  v->FindEntry("levels\\one.lvl", &e, nullptr);
  EXPECT_EQ(std::string(v->GetEntrySrcName(e)), src + "/levels/one.lvl");
  ASSERT_EQ(v->FileGetStatus("levels\\empty", status), 1);
  EXPECT_EQ(status.m_attribute & win::FILE_ATTRIBUTE_DIRECTORY, win::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(v->FileGetStatus("nothing", status), 0);

  // The last argument is placed below the root given before it. Its backslashes separate folders,
  // and folders that do not exist yet are created.
  v->FileUnpack("levels\\one.lvl", out.c_str(), "copy\\levels\\one.lvl");
  v->FileUnpack("empty.txt", out.c_str(), "copy\\empty.txt");
  v->FileUnpack("levels\\empty", out.c_str(), "copy\\made\\empty");
  std::string copy = out + "/copy/levels/one.lvl";
  EXPECT_EQ(ReadFile(copy), AsString(TextData(3000)));
  EXPECT_EQ(MTime(copy), kOddTimeWhole);
  plat::FileStatus st;
  ASSERT_TRUE(plat::GetFileStatus(copy, st));
  EXPECT_EQ(st.attributes & win::FILE_ATTRIBUTE_READONLY, win::FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(plat::GetFileStatus(out + "/copy/empty.txt", st));
  EXPECT_EQ(st.size, 0u);
  EXPECT_EQ(st.attributes & win::FILE_ATTRIBUTE_READONLY, 0u);
  // A folder entry makes the folders that lead to it, not one of its own name.
  EXPECT_TRUE(plat::FolderExists(out + "/copy/made"));
  EXPECT_FALSE(plat::FolderExists(out + "/copy/made/empty"));

  // Without a name, below a root: the source name, placed under the root.
  v->FileUnpack("levels\\one.lvl", out.c_str(), nullptr);
  // The recorded source name is a full path, so the copy ends up with that whole path repeated
  // below the root.
  EXPECT_EQ(ReadFile(out + "/" + src + "/levels/one.lvl"), AsString(TextData(3000)));
}

// A volume whose items carry the given source names.
void WriteNamedItems(qelCVolMemoryMedium& file, const std::vector<std::string>& names) {
  Vol v;
  v->Open(&file, qelVolModeWrite, qelVolPackDefault);
  for (size_t i = 0; i < names.size(); ++i) {
    qelCVolStatus s = Status(names[i].c_str(), kOddTime, win::FILE_ATTRIBUTE_ARCHIVE);
    // Each item's content is its own source name, so a file found on disk later tells which item
    // was written there. The aliases are numbered because the names themselves are what the test
    // is about.
    PackBytes(v.p, ("item" + std::to_string(i)).c_str(), AsBytes(names[i]), &s);
  }
  v->Close();
}

TEST_F(VolumeObject, UnpackedNamesStayInsideTheTargetFolder) {
  std::string target = dir.File("target");
  std::string inner = target + "/inner";
  ASSERT_TRUE(plat::MakeFolders(inner));
  std::string here = plat::CurrentFolder();
  // Items unpacked without a root go to the current folder, so it is made "inner" as well. Both
  // ways of unpacking then share one expected place.
  ASSERT_TRUE(plat::ChangeFolder(inner));
  struct Case {
    std::string source;
    // The root matters for absolute source names. Below a root the drive and leading separators
    // are dropped, so "C:\games\kezo.ini" lands in games/kezo.ini. Without a root "C:\evil6.txt"
    // and "/evil4.txt" are refused.
    bool root;            // unpacked below "inner" (else into the current folder, "inner" too)
    // A name given here is used instead of the source name and gets no trimming of leading dots:
    // "..\evil8.txt" is refused, whereas the source name "..\fine.txt" is accepted as fine.txt.
    const char* destName;  // null: the source name
    const char* landsAt;   // below inner; null: refused
  } cases[] = {
      {"..\\fine.txt", true, nullptr, "fine.txt"},  // leading dots before a separator are dropped
      {"C:\\games\\kezo.ini", true, nullptr, "games/kezo.ini"},
      {"\\\\server\\share\\net.txt", true, nullptr, "server/share/net.txt"},
      {"plain.ini", false, nullptr, "plain.ini"},
      {"named", false, "sub\\given.txt", "sub/given.txt"},
      {"..\\..\\evil1.txt", true, nullptr, nullptr},
      {"a\\..\\..\\evil2.txt", true, nullptr, nullptr},
      {"a/../../evil3.txt", false, nullptr, nullptr},
      {"/evil4.txt", false, nullptr, nullptr},
      {"\\evil5.txt", false, nullptr, nullptr},
      {"C:\\evil6.txt", false, nullptr, nullptr},
      {"C:drive.txt", true, nullptr, "drive.txt"},
      {"harmless", true, "..\\evil8.txt", nullptr},
      {"..", true, nullptr, nullptr},
  };
  std::vector<std::string> names;
  // The order is kept, so case i is packed under the alias "item" plus i, which the loop below
  // relies on.
  for (const Case& c : cases) names.push_back(c.source);
  qelCVolMemoryMedium file;
  WriteNamedItems(file, names);
  Vol v;
  v->Open(&file, qelVolModeRead, qelVolPackDefault);
  ASSERT_TRUE(v->IsOpen());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.source);
    std::string alias = "item" + std::to_string(i);
    std::string error = Thrown([&] { v->FileUnpack(alias.c_str(), c.root ? inner.c_str() : nullptr, c.destName); });
    if (c.landsAt) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(ReadFile(inner + "/" + c.landsAt), c.source);
    } else {
      // Searching backwards from position 0 can match only at the very start, so this checks the
      // beginning of the message and leaves the path after it open.
      EXPECT_EQ(error.rfind("* create failed (", 0), 0u) << error;
    }
  }
  // The current folder belongs to the whole process, so it is put back before the temporary folder
  // is removed and other tests run.
  plat::ChangeFolder(here);
  // Nothing reached the folders above "inner".
  for (const char* evil : {"evil1.txt", "evil2.txt", "evil3.txt", "evil8.txt"})
    EXPECT_FALSE(plat::FileExists(target + "/" + evil)) << evil;
  // With neither ".." removed, the first evil name would climb two levels, past "target" into the
  // temporary folder itself. The loop above covers a climb of one level.
  EXPECT_FALSE(plat::FileExists(dir.Path() + "/evil1.txt"));
  // Counting from 0, item5 is the first refused case, "..\..\evil1.txt". A refusal must leave a
  // line in the log as well as throw.
  EXPECT_NE(ReadFile(qelGetLogName()).find("unpacking item5 refused"), std::string::npos);
}

// A one-item volume (300 text bytes, stored or compressed) after 100 foreign bytes.
Bytes OneItemVolume(int packLevel) {
  qelCVolMemoryMedium file;
  Bytes prefix(100, 'p');
  file.WriteAt(0, prefix.data(), 100);
  Vol v;
  // Append mode starts the volume behind the 100 foreign bytes, so the first chunk lies at byte
  // 100 of the result while its entry offset is 0.
  v->Open(&file, qelVolModeAppend, qelVolPackDefault);
  qelCVolMemoryMedium src(TextData(300).data(), 300);
  v->FilePack("item.txt", &src, nullptr, 0, nullptr, packLevel);
  v->Close();
  return Contents(file);
}

// Writes the volume's directory again, stored and patched, with a new trailer: its
// entries lie at 4 + 36 * index in the directory data, the pool after them.
void RewriteDirectory(Bytes& b, const std::function<void(Bytes& data)>& patch) {
  qelCVolMemoryMedium file(b.data(), b.size());
  qelCVolume::CVolHeader h;
  std::uint64_t start = 0;
  // The bytes must still form a sound volume at this point. If not, the assertion leaves the
  // function with the buffer unchanged.
  ASSERT_EQ(qelVolRecognise(file, &h, &start), 1);
  qelCVolDirectory dir;
  ASSERT_EQ(dir.Read(file, start, h), 1);
  Bytes data;
  auto append = [&](const void* bytes, size_t n) {
    data.insert(data.end(), static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + n);
  };
  auto appendSize = [&](DWORD v) {
    BYTE bytes[4];
    // Writes the low byte first whatever the machine's own byte order: the 36 bytes of a single
    // entry become 24 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(v >> (8 * i));
    append(bytes, 4);
  };
  // The directory data is the entries' length, the entries, the pool's length and the pool. The
  // length word is why entry 0 starts at byte 4, so a patch at 4 + 20 changes that entry's source
  // size.
  appendSize(dir.GetCount() * 36);
  append(dir.GetEntryBytes(), dir.GetCount() * 36);
  appendSize(dir.GetPoolSize());
  append(dir.GetPool(), dir.GetPoolSize());
  // The patch runs before the checksum and sizes are made, so the result is consistent apart from
  // the patched value. The caller's buffer is still untouched here, and a patch may read its size.
  patch(data);
  // Has to be worked out before the header is filled again below, because it depends on the old
  // back offset.
  std::uint64_t dirAt = qelVolDirectoryPosition(h, start);
  // Keeps everything in front of the old directory, foreign bytes and item chunks alike, and drops
  // the old directory and trailer.
  qelCVolMemoryMedium rebuilt(b.data(), static_cast<size_t>(dirAt));
  qelVolWriteChunk(rebuilt, data.data(), static_cast<DWORD>(data.size()), 0);
  // Both sizes are taken while the directory is the last thing in the medium. Adding the trailer
  // first would make each of them 64 too large.
  qelVolMakeTrailer(h, static_cast<DWORD>(rebuilt.GetLength() - start),
                    static_cast<DWORD>(rebuilt.GetLength() - dirAt), FixedTime(), FixedFamily());
  BYTE trailer[64];
  qelVolEncodeTrailer(h, trailer);
  b = Contents(rebuilt);
  b.insert(b.end(), trailer, trailer + 64);
}

void PatchTrailer(Bytes& b, const std::function<void(qelCVolume::CVolHeader&)>& patch, bool fixCRC = true) {
  BYTE* at = b.data() + b.size() - 64;
  qelCVolume::CVolHeader h;
  qelVolDecodeTrailer(at, h);
  patch(h);
  qelVolEncodeTrailer(h, at);
  // The checksum sits in the trailer's first four bytes and is computed after the patched fields
  // are written. With it corrected, a refusal must come from the changed field; with fixCRC false
  // the stale checksum itself is what is tested.
  if (fixCRC) Put32(b, b.size() - 64, qelVolTrailerCRC(at));
}

TEST_F(VolumeObject, FilesThatAreNoSoundVolumeStayClosed) {
  using H = qelCVolume::CVolHeader;
  struct Case {
    const char* name;
    // Each patch changes one thing. Adding 101 to the size is just enough: the volume starts at
    // byte 100, so its start would fall one byte before the file. The offset patch uses the file's
    // full length, which counts foreign bytes and trailer and so exceeds the volume.
    std::function<void(Bytes&)> patch;
  } cases[] = {
      {"bad trailer CRC", [](Bytes& b) { PatchTrailer(b, [](H& h) { h.m_guidFamily.Data1 ^= 1; }, false); }},
      {"version 9999", [](Bytes& b) { PatchTrailer(b, [](H& h) { h.m_dwVersion = 9999; }); }},
      {"version 11000", [](Bytes& b) { PatchTrailer(b, [](H& h) { h.m_dwVersion = 11000; }); }},
      {"size past the file", [](Bytes& b) { PatchTrailer(b, [](H& h) { h.m_dwSize += 101; }); }},
      {"directory chunk damaged", [](Bytes& b) {
         qelCVolume::CVolHeader h;
         qelVolDecodeTrailer(b.data() + b.size() - 64, h);
         // Overwrites the first byte of the directory chunk, found by going back from the trailer.
         // The trailer keeps a valid checksum, so only reading the directory can reveal the
         // damage.
         b[b.size() - 64 - h.m_dwDirBackOffset] = 'X';
       }},
      {"entry past the volume",
       [](Bytes& b) { RewriteDirectory(b, [&](Bytes& d) { Put32(d, 4 + 4, static_cast<DWORD>(b.size())); }); }},
      {"entry alias past the pool", [](Bytes& b) { RewriteDirectory(b, [](Bytes& d) { Put32(d, 4 + 8, 1000); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = OneItemVolume(qelVolPackDefault);
    c.patch(bytes);
    std::string path = dir.File("crafted.vol");
    WriteFile(path, AsString(bytes));
    Vol v;
    v->Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
    EXPECT_FALSE(v->IsOpen());
    qelCVolMemoryMedium file(bytes.data(), bytes.size());
    // The same bytes are opened again from memory, as both ways of opening must refuse them. The
    // object is reused after the first refusal.
    v->Open(&file, qelVolModeRead, qelVolPackDefault);
    EXPECT_FALSE(v->IsOpen());
    std::string summary;
    qelCVolume::VerboseDesc(path.c_str(), &summary, nullptr, nullptr);
    // The expected message is picked by the first letter of the case name: "directory..." and
    // "entry..." have a sound trailer, the others do not. Renaming a case or adding one must
    // respect this.
    bool soundTrailer = c.name[0] == 'd' || c.name[0] == 'e';
    EXPECT_NE(summary.find(soundTrailer ? "damaged directory" : "Not a volume"), std::string::npos) << summary;
  }
}

TEST_F(VolumeObject, DamagedItemsFailWithoutLeavingACopy) {
  struct Case {
    const char* name;
    // Selects the item's data: noise that is stored, or text that is compressed. The word at chunk
    // + 4 is patched only in a compressed chunk, where it is the packed length.
    bool stored;
    std::function<void(Bytes&, size_t chunk)> patch;
  } cases[] = {
      {"stored byte flipped", true, [](Bytes& b, size_t chunk) { b[chunk + 12 + 150] ^= 1; }},
      {"entry claims 4 GiB", false,
       [](Bytes& b, size_t) { RewriteDirectory(b, [](Bytes& d) { Put32(d, 4 + 20, 0xFFFFFFF0u); }); }},
      {"entry and chunk disagree", true,
       [](Bytes& b, size_t) { RewriteDirectory(b, [](Bytes& d) { Put32(d, 4 + 20, 299); }); }},
      {"chunk claims 4 GiB", false, [](Bytes& b, size_t chunk) { Put32(b, chunk + 8, 0xFFFFFFF0u); }},
      {"packed bytes past the trailer", false, [](Bytes& b, size_t chunk) { Put32(b, chunk + 4, 0x10000); }},
      {"not a chunk", false, [](Bytes& b, size_t chunk) { b[chunk] = 'W'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 300 bytes of text compress; 300 bytes of noise are stored.
    qelCVolMemoryMedium written;
    Bytes prefix(100, 'p');
    written.WriteAt(0, prefix.data(), 100);
    {
      Vol w;
      w->Open(&written, qelVolModeAppend, qelVolPackDefault);
      PackBytes(w.p, "item.txt", c.stored ? RandomData(300, 11) : TextData(300));
      w->Close();
    }
    Bytes bytes = Contents(written);
    // The item is the first in the volume, so its chunk begins right after the 100 foreign bytes.
    c.patch(bytes, 100);
    qelCVolMemoryMedium file(bytes.data(), bytes.size());
    Vol v;
    v->Open(&file, qelVolModeRead, qelVolPackDefault);
    // These volumes must open: directory and trailer are sound, and the damage is noticed only
    // when the item is unpacked.
    ASSERT_TRUE(v->IsOpen());
    qelCVolMemoryMedium out;
    // The target already holds four bytes, so the check below catches a failed unpack that writes
    // part of the item or empties the target first.
    out.WriteAt(0, "keep", 4);
    EXPECT_EQ(Thrown([&] { v->FileUnpack("item.txt", &out); }), "* read failed");
    EXPECT_EQ(AsString(Contents(out)), "keep");
    std::string target = dir.File("out");
    EXPECT_EQ(Thrown([&] { v->FileUnpack("item.txt", target.c_str(), "item.txt"); }), "* read failed");
    // A failed unpack to disk must leave no file under the target name, not even a partial one.
    EXPECT_FALSE(plat::FileExists(target + "/item.txt"));
  }
}

// Hands out its bytes until position 1000, then fails.
class FailingSource : public qelCVolMemoryMedium {
 public:
  FailingSource() : qelCVolMemoryMedium(TextData(100000).data(), 100000) {}
  int ReadAt(std::uint64_t at, void* buffer, DWORD n) override {
    // A read fails as a whole when it would end past byte 70000: 10000 bytes at 60000 are
    // delivered, the same at 60001 return 0. The medium still reports its full 100000 bytes, so
    // the source looks longer than what can be read from it.
    return at + n > 70000 ? 0 : qelCVolMemoryMedium::ReadAt(at, buffer, n);
  }
};

TEST_F(VolumeObject, FailedPackLeavesTheVolumeUsable) {
  qelCVolMemoryMedium file;
  Vol v;
  v->Open(&file, qelVolModeWrite, qelVolPackDefault);
  FailingSource broken;
  EXPECT_EQ(Thrown([&] { v->FilePack("broken", &broken, nullptr, 0, nullptr, qelVolPackSmallest); }), "* read failed");
  // Packing goes on in the same open volume, so whatever the failed item left behind must not
  // disturb the next one.
  PackBytes(v.p, "good", TextData(50));
  v->Close();
  v->Open(&file, qelVolModeRead, qelVolPackDefault);
  ASSERT_EQ(v->GetEntryCount(), 1u);
  Entry e;
  v->GetEntry(0, e);
  // The failed item used up no number: the next one packed becomes entry 0.
  EXPECT_EQ(e.m_dwEntryId, 0u);
  EXPECT_EQ(v->FileFind("broken"), 0);
  EXPECT_EQ(Unpack(v.p, "good"), TextData(50));
}

}  // namespace
