// Files read and written at explicit positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/plain_file.h"
#include "test_support.h"

namespace {

// The engine library this program loads logs at unload: into the build tree.
struct Unattended {
  // Runs while globals are set up, before main, so the tests find the variables already set; the
  // final 1 makes setenv override inherited values.
  Unattended() {
    std::string folder = std::string(ZEMBRA_TEST_BIN) + "/../test-temp/platform";
    setenv("ZEMBRA_MSGBOX", "ignore", 1);
    setenv("ZEMBRA_TEMP", folder.c_str(), 1);
    setenv("ZEMBRA_REGISTRY", (folder + "/registry").c_str(), 1);
  }
} g_unattended;

TEST(PlainFile, ReadsAndWritesAtPositionsAndNeverPastTheEnd) {
  testing_support::TempDir dir;
  std::string path = dir.File("data.bin");
  plat::PlainFile file;
  ASSERT_TRUE(file.Open(path, plat::PlainFile::Mode::Create));
  // The second half goes first: a write past the end of the empty file must work, and the write at
  // 0 then fills the gap.
  ASSERT_TRUE(file.WriteAt(4, "tail", 4));
  ASSERT_TRUE(file.WriteAt(0, "head", 4));
  std::uint64_t size = 0;
  ASSERT_TRUE(file.Size(size));
  EXPECT_EQ(size, 8u);
  // The ninth byte stays zero and ends the text for the string comparison.
  char buf[9] = {};
  ASSERT_TRUE(file.ReadAt(0, buf, 8));
  EXPECT_STREQ(buf, "headtail");
  // Bytes 5 to 8 are asked for but the last one is 7, so the read must fail and not return a
  // shorter piece.
  EXPECT_FALSE(file.ReadAt(5, buf, 4));
  ASSERT_TRUE(file.Resize(4));
  ASSERT_TRUE(file.SetLastWriteTime(plat::FileTimeFromUnix(1000000000)));
  file.Close();
  EXPECT_EQ(testing_support::ReadFile(path), "head");

  plat::PlainFile reader;
  EXPECT_TRUE(reader.Open(path, plat::PlainFile::Mode::Read));
  EXPECT_FALSE(reader.WriteAt(0, "x", 1));
  EXPECT_FALSE(reader.Open(dir.Path(), plat::PlainFile::Mode::Read));  // a folder
  // Update needs an existing file, unlike Create above.
  EXPECT_FALSE(reader.Open(dir.File("missing"), plat::PlainFile::Mode::Update));
}

TEST(PlainFile, ANewFileIsCreatedOnlyWhereNothingHasTheName) {
  testing_support::TempDir dir;
  const std::string path = dir.File("part");
  plat::PlainFile file;
  ASSERT_TRUE(file.Open(path, plat::PlainFile::Mode::CreateNew));
  ASSERT_TRUE(file.WriteAt(0, "first", 5));
  EXPECT_TRUE(file.Flush());
  file.Close();
  // The closed file still has the name, so a second CreateNew fails and leaves the first content
  // in place.
  EXPECT_FALSE(file.Open(path, plat::PlainFile::Mode::CreateNew));
  EXPECT_EQ(testing_support::ReadFile(path), "first");
}

TEST(Files, AReplacingRenameTakesTheNameOfAnExistingFile) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.File("old"), "old");
  testing_support::WriteFile(dir.File("new"), "new");
  ASSERT_TRUE(plat::ReplaceFile(dir.File("new"), dir.File("old")));
  EXPECT_EQ(testing_support::ReadFile(dir.File("old")), "new");
  EXPECT_FALSE(plat::FileExists(dir.File("new")));
  EXPECT_FALSE(plat::ReplaceFile(dir.File("new"), dir.File("old")));  // nothing to move
  EXPECT_EQ(testing_support::ReadFile(dir.File("old")), "new");
}

}  // namespace
