// The volume builder: a save slot of three part files built and read back; a
// builder opened again finishes the volume it held; a closed builder refuses work.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "platform/files.h"
#include "volmaker_fixture.h"

using namespace volmaker_test;
using testing_support::ReadFile;
using Entry = qelCVolume::CVolEntry;

namespace {

// Drives the builder through writing, reading and misuse, and checks the results through the
// volume it holds and the files it restores. A builder holds one volume at a time: Open starts it,
// Pack or Unpack work on it, and Close or another Open ends it. What was packed is read back after
// that end, by a second builder or by the same one opened again for reading. The base fixture
// starts the engine before each test and stops it afterwards.
class VolMaker : public EngineTest {};

TEST_F(VolMaker, SaveSlotOfThreePartsReadsBack) {
  struct Part {
    const char* alias;
    std::string bytes;
    std::int64_t seconds;
  };
  // The sizes 6, 0 and 120 put an empty item between two with data, and the times lie 100 seconds
  // apart, so mixed-up entries show in both checks.
  const Part parts[] = {{"Kezo.dat", Bytes(6, 1), 1500000000},
                        {"Map.dat", "", 1500000100},
                        {"Objects.dat", Bytes(120, 3), 1500000200}};
  const std::string slot = dir.File("saves/game1.sav");
  ASSERT_TRUE(plat::MakeFolders(dir.File("saves")));
  {
    qelCVolMaker maker;
    maker.Open(slot.c_str(), qelVolModeWrite, qelVolPackDefault);
    ASSERT_TRUE(maker.IsOpen());
    for (const Part& part : parts) {
      const std::string path = dir.File(part.alias);
      MakeFile(path, part.bytes, part.seconds);
      CFile file;
      ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
      // The status argument is null, so the entry's source name and time have to come from the
      // open file; both are checked on reading back.
      maker.Pack(part.alias, &file, nullptr, 0, nullptr, qelVolPackPreserve);
      file.Close();
    }
    maker.Close();
    EXPECT_FALSE(maker.IsOpen());
    // Close also resets the mode to 0, so no trace of qelVolModeWrite stays in a closed builder.
    EXPECT_EQ(maker.GetMode(), 0u);
  }

  qelCVolMaker reader;
  reader.Open(slot.c_str(), qelVolModeRead, qelVolPackDefault);
  ASSERT_TRUE(reader.IsOpen());
  qelCVolume* volume = reader.GetVolume();
  ASSERT_EQ(volume->GetEntryCount(), 3u);
  for (DWORD i = 0; i < 3; ++i) {
    SCOPED_TRACE(parts[i].alias);
    Entry entry;
    ASSERT_TRUE(volume->GetEntry(i, entry));
    // Entry ids count from 0 in pack order, so the index, the id and the position in parts agree.
    EXPECT_EQ(entry.m_dwEntryId, i);
    EXPECT_STREQ(volume->GetEntryAlias(entry), parts[i].alias);
    // The items' source names are the part files' full paths, their times the part files'.
    EXPECT_EQ(volume->GetEntrySrcName(entry), plat::FullPath(dir.File(parts[i].alias)));
    EXPECT_EQ(plat::UnixFromFileTime(entry.m_ftLastWriteTime), parts[i].seconds);
    // The empty Map.dat has this flag too. It tells an empty file from a folder entry, which the
    // missing chunk alone cannot do.
    EXPECT_TRUE(entry.m_dwFlags & Entry::validFileData);
    EXPECT_EQ(entry.m_dwSrcSize, parts[i].bytes.size());
    // The empty part has no chunk.
    EXPECT_EQ(entry.m_ofFileData == qelVolNoOffset, parts[i].bytes.empty());

    EXPECT_EQ(reader.Find(parts[i].alias), 1);
    qelCVolStatus status;
    ASSERT_EQ(reader.GetStatus(parts[i].alias, status), 1);
    EXPECT_EQ(status.m_size, parts[i].bytes.size());

    // Into an open file: at its position, after what it holds.
    const std::string out = dir.File(std::string("back-") + parts[i].alias);
    CFile file;
    ASSERT_TRUE(file.Open(out.c_str(), CFile::modeCreate | CFile::modeWrite));
    // Four bytes move the file position to 4, where Unpack must begin writing. Map.dat adds
    // nothing, so its output is just "head".
    file.Write("head", 4);
    reader.Unpack(parts[i].alias, &file);
    file.Close();
    EXPECT_EQ(ReadFile(out), "head" + parts[i].bytes);
  }
  // Chunks lie in pack order.
  Entry first, third;
  // Entries 0 and 2 are compared because the item between them is empty and its offset is
  // qelVolNoOffset, which is no position.
  volume->GetEntry(0, first);
  volume->GetEntry(2, third);
  EXPECT_LT(first.m_ofFileData, third.m_ofFileData);
  EXPECT_EQ(reader.Find("Missing.dat"), 0);

  // To disk, with the item's time.
  reader.Unpack("Objects.dat", dir.File("out").c_str(), "restored.dat");
  EXPECT_EQ(ReadFile(dir.File("out/restored.dat")), parts[2].bytes);
  EXPECT_EQ(WriteSeconds(dir.File("out/restored.dat")), parts[2].seconds);
}

TEST_F(VolMaker, OpeningAgainFinishesTheVolumeHeld) {
  const std::string first = dir.File("first.vol"), second = dir.File("second.vol");
  MakeFile(dir.File("a.txt"), "first item", 1400000000);
  MakeFile(dir.File("b.txt"), "second item", 1400000000);
  qelCVolMaker maker;
  maker.Open(first.c_str(), qelVolModeWrite, qelVolPackDefault);
  maker.Pack("a.txt", dir.File("a.txt").c_str(), nullptr, 0, qelVolPackPreserve);
  // The builder still holds first.vol and nobody has closed it. Open must finish that volume
  // before it takes the second, or the loop below could not read first.vol.
  maker.Open(second.c_str(), qelVolModeWrite, qelVolPackSmallest);
  // Finishing the first volume resets the mode to 0, so the new mode has to be set after that
  // step.
  EXPECT_EQ(maker.GetMode(), static_cast<DWORD>(qelVolModeWrite));
  maker.Pack("b.txt", dir.File("b.txt").c_str(), nullptr, 0, qelVolPackPreserve);
  maker.Close();

  // Both tuples must deduce the same type, a std::string and two const char pointers, for the
  // braces to form a list the loop can run over.
  for (const auto& [path, alias, bytes] : {std::tuple{first, "a.txt", "first item"},
                                           std::tuple{second, "b.txt", "second item"}}) {
    SCOPED_TRACE(path);
    qelCVolMaker reader;
    reader.Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetVolume()->GetEntryCount(), 1u);
    // Both rounds unpack to check.txt. The second must replace the file of the first, or the
    // comparison would still find "first item".
    reader.Unpack(alias, dir.Path().c_str(), "check.txt");
    EXPECT_EQ(ReadFile(dir.File("check.txt")), bytes);
  }
}

TEST_F(VolMaker, ClosedBuilderDoesNothing) {
  testing_support::WriteFile(dir.File("plain.txt"), "no volume here");
  qelCVolMaker maker;
  // A file that is not a volume, opened for reading, leaves the builder closed.
  maker.Open(dir.File("plain.txt").c_str(), qelVolModeRead, qelVolPackDefault);
  EXPECT_FALSE(maker.IsOpen());
  // Every operation of a closed builder fails its check and does nothing.
  EXPECT_EQ(maker.Find("plain.txt"), 0);
  qelCVolStatus status;
  EXPECT_EQ(maker.GetStatus("plain.txt", status), 0);
  maker.Pack("x", dir.File("plain.txt").c_str(), nullptr, 0, qelVolPackPreserve);
  maker.Unpack("x", dir.Path().c_str(), "x");
  EXPECT_FALSE(Exists(dir.File("x")));
  // Closing a builder that holds nothing must leave the file it failed to open as it was.
  maker.Close();
  EXPECT_EQ(ReadFile(dir.File("plain.txt")), "no volume here");

  // A volume that cannot be created throws and leaves the builder closed.
  testing_support::WriteFile(dir.File("file"), "");
  // "file" is a regular file, so no path below it can be created and Open has to fail.
  const std::string bad = dir.File("file/sub.vol");
  bool thrown = false;
  try {
    maker.Open(bad.c_str(), qelVolModeWrite, qelVolPackDefault);
  } catch (qelCException* e) {
    // Without this flag a missing exception would go unnoticed, since the handler would simply not
    // run.
    thrown = true;
    e->Ignore();
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(maker.IsOpen());
}

TEST_F(VolMaker, FolderEntryFromAStatus) {
  // The braces zero the whole status, so fields not set here reach Pack as zero.
  qelCVolStatus status{};
  std::strcpy(status.m_szFullName, "C:\\Games\\Saves");
  // 0x10 is the Windows directory attribute, which marks the entry as a folder.
  status.m_attribute = 0x10;
  status.m_mtime = plat::FileTimeFromUnix(1300000000);
  const std::string path = dir.File("folder.vol");
  qelCVolMaker maker;
  maker.Open(path.c_str(), qelVolModeWrite, qelVolPackDefault);
  // With no file to read, the name, attributes and time can come from the status alone. The cast
  // gives the null pointer the type of the file parameter.
  maker.Pack("Saves", static_cast<CFile*>(nullptr), nullptr, 0, &status, qelVolPackPreserve);
  // Opening the same path for reading first finishes the volume being written, so the builder then
  // reads what it has just completed.
  maker.Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
  ASSERT_TRUE(maker.IsOpen());
  Entry entry;
  ASSERT_TRUE(maker.GetVolume()->GetEntry(0, entry));
  EXPECT_FALSE(entry.m_dwFlags & Entry::validFileData);
  // The mask tests the directory bit alone, so other attribute bits would not fail the check.
  EXPECT_EQ(entry.m_dwSrcAttributes & 0x10, 0x10u);
}

}  // namespace
