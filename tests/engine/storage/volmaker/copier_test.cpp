// The copier and qelCopyFile: a copy in full buffers with the input's time stamps,
// its result codes, and targets that must not be replaced or lost.
#include <gtest/gtest.h>

#include <cstdio>

#include "korvel_VolFile.h"
#include "volmaker_fixture.h"

using namespace volmaker_test;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

class Copier : public EngineTest {};

TEST_F(Copier, CopiesInFullBuffersAndEndsOnAShortOrEmptyRead) {
  const std::string bytes = Bytes(128000, 7);
  MakeFile(dir.File("in.bin"), bytes, 1600000000);
  qelCCopier copier;
  ASSERT_EQ(copier.Open(dir.File("in.bin").c_str(), dir.File("out.bin").c_str(), 64000), qelCCopier::res_OK);
  EXPECT_EQ(copier.Copy(), qelCCopier::res_OK);
  EXPECT_EQ(copier.GetProgress(), 64000u);
  EXPECT_EQ(copier.Copy(), qelCCopier::res_OK);
  EXPECT_EQ(copier.Copy(), qelCCopier::res_EOF);  // the third read finds nothing
  EXPECT_EQ(copier.GetProgress(), 128000u);
  copier.Close();
  EXPECT_EQ(ReadFile(dir.File("out.bin")), bytes);
  EXPECT_EQ(WriteSeconds(dir.File("out.bin")), 1600000000);

  // A short read ends the copy at once.
  MakeFile(dir.File("short.bin"), "12345", 1600000000);
  ASSERT_EQ(copier.Open(dir.File("short.bin").c_str(), dir.File("short.out").c_str(), 4), qelCCopier::res_OK);
  EXPECT_EQ(copier.Copy(), qelCCopier::res_OK);
  EXPECT_EQ(copier.Copy(), qelCCopier::res_EOF);
  EXPECT_EQ(copier.GetProgress(), 5u);
  copier.Close();
  EXPECT_EQ(ReadFile(dir.File("short.out")), "12345");
}

TEST_F(Copier, OpenFailuresAreResultCodes) {
  WriteFile(dir.File("in.txt"), "data");
  WriteFile(dir.File("plain"), "");
  qelCCopier copier;
  EXPECT_EQ(copier.Open(dir.File("missing").c_str(), dir.File("out").c_str()), qelCCopier::res_ErrorRead);
  EXPECT_FALSE(Exists(dir.File("out")));
  // The output's folder cannot be made below a file.
  EXPECT_EQ(copier.Open(dir.File("in.txt").c_str(), dir.File("plain/sub/out").c_str()), qelCCopier::res_ErrorWrite);
  // Creating the output would empty the input.
  EXPECT_EQ(copier.Open(dir.File("in.txt").c_str(), dir.File("in.txt").c_str()), qelCCopier::res_ErrorWrite);
  EXPECT_EQ(ReadFile(dir.File("in.txt")), "data");
  // Copying without an open copy is refused.
  EXPECT_EQ(copier.Copy(), qelCCopier::res_ErrorRead);
  copier.Close();
}

TEST_F(Copier, CopyFileKeepsTimesAndRespectsExistingTargets) {
  const std::string bytes = Bytes(128000, 9);
  MakeFile(dir.File("in.bin"), bytes, 1234567890);
  // The target's folders are made.
  const std::string target = dir.File("deep/er/copy.bin");
  EXPECT_EQ(qelCopyFile(dir.File("in.bin").c_str(), target.c_str(), 1), 1);
  EXPECT_EQ(ReadFile(target), bytes);
  EXPECT_EQ(WriteSeconds(target), 1234567890);

  WriteFile(dir.File("kept"), "mine");
  EXPECT_EQ(qelCopyFile(dir.File("in.bin").c_str(), dir.File("kept").c_str(), 1), 0);
  EXPECT_EQ(ReadFile(dir.File("kept")), "mine");
  EXPECT_EQ(qelCopyFile(dir.File("in.bin").c_str(), dir.File("kept").c_str(), 0), 1);
  EXPECT_EQ(ReadFile(dir.File("kept")), bytes);

  EXPECT_EQ(qelCopyFile(dir.File("missing").c_str(), dir.File("none").c_str(), 0), 0);
  EXPECT_FALSE(Exists(dir.File("none")));
  EXPECT_EQ(qelCopyFile(dir.File("in.bin").c_str(), dir.File("in.bin").c_str(), 0), 0);
  EXPECT_EQ(ReadFile(dir.File("in.bin")), bytes);
  // An empty file copies as an empty file.
  MakeFile(dir.File("empty"), "", 1234567000);
  EXPECT_EQ(qelCopyFile(dir.File("empty").c_str(), dir.File("empty.copy").c_str(), 1), 1);
  EXPECT_TRUE(Exists(dir.File("empty.copy")));
  EXPECT_EQ(WriteSeconds(dir.File("empty.copy")), 1234567000);
}

}  // namespace

namespace {

class CopierFromVolumes : public EngineTest {};

TEST_F(CopierFromVolumes, CopyFileReadsAMountedItemBeforeTheDisk) {
  const std::string inside = Bytes(70000, 9);
  MakeFile(dir.File("packed.dat"), inside, 1500000000);
  {
    qelCVolMaker maker;
    maker.Open(dir.File("data.vol").c_str(), qelVolModeWrite, qelVolPackDefault);
    maker.Pack("Shared.dat", dir.File("packed.dat").c_str(), nullptr, 0, qelVolPackDefault);
    maker.Close();
  }
  WriteFile("Shared.dat", "the disk file of the same name loses");
  ASSERT_NE(qelCVolFile::Mount(dir.File("data.vol").c_str()), 0);
  EXPECT_NE(qelCopyFile("Shared.dat", dir.File("copy.dat").c_str(), 1), 0);
  qelCVolFile::Dismount(qelVOLFILE_ALL);
  std::remove("Shared.dat");
  EXPECT_EQ(ReadFile(dir.File("copy.dat")), inside);
}

}  // namespace

namespace {

class CopierFromDamagedVolume : public EngineTest {};

// A copy that fails on a damaged item is told by its result alone: the library-wide
// exception holds nothing afterwards, so the next unrelated error does not show it.
TEST_F(CopierFromDamagedVolume, FailedCopyLeavesNoExceptionBehind) {
  MakeFile(dir.File("packed.dat"), Bytes(300000, 5), 1500000000);
  {
    qelCVolMaker maker;
    maker.Open(dir.File("data.vol").c_str(), qelVolModeWrite, qelVolPackDefault);
    maker.Pack("Damaged.dat", dir.File("packed.dat").c_str(), nullptr, 0, qelVolPackDefault);
    maker.Close();
  }
  // Scribbles over the item's packed bytes, leaving the trailer and directory whole.
  std::string volume = ReadFile(dir.File("data.vol"));
  ASSERT_GT(volume.size(), 200000u);
  for (size_t at = 64; at < volume.size() / 2; at += 97) volume[at] = static_cast<char>(volume[at] ^ 0x5A);
  WriteFile(dir.File("data.vol"), volume);
  ASSERT_NE(qelCVolFile::Mount(dir.File("data.vol").c_str()), 0);
  EXPECT_EQ(qelCopyFile("Damaged.dat", dir.File("copy.dat").c_str(), 1), 0);
  EXPECT_FALSE(_CriticalException.IsThrown());
  qelCVolFile::Dismount(qelVOLFILE_ALL);
}

}  // namespace
