// Folder listings and entry descriptions, and full paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "test_support.h"

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

TEST(ListFolder, NameOrderWithoutRegardToCaseAndTheEntriesDescribed) {
  TempDir dir;
  WriteFile(dir.File("b.txt"), "bb");
  WriteFile(dir.File("A.txt"), "a");
  WriteFile(dir.File(".hidden"), "");
  fs::create_directory(dir.File("c"));
  // The link's target is a relative name, so it resolves from the folder that holds the link and
  // leads to c.
  fs::create_directory_symlink("c", dir.File("link"));
  std::vector<WIN32_FIND_DATA> entries;
  ASSERT_TRUE(plat::ListFolder(dir.Path(), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.cFileName);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.txt", "b.txt", "c", "link"}));
  EXPECT_EQ(entries[0].dwFileAttributes, win::FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(entries[1].dwFileAttributes, win::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(entries[2].nFileSizeLow, 2u);
  EXPECT_EQ(entries[3].dwFileAttributes, win::FILE_ATTRIBUTE_DIRECTORY);
  // A link to a folder carries the folder's bit as well as its own.
  EXPECT_EQ(entries[4].dwFileAttributes, win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_NE(plat::FileTimeValue(entries[2].ftLastWriteTime), 0u);

  // The vector still holds five entries from the first call, so this shows that a failed listing
  // also clears its output.
  EXPECT_FALSE(plat::ListFolder(dir.File("none"), entries));
  EXPECT_TRUE(entries.empty());
}

TEST(ListFolder, WindowsFormFolderNamesAndSingleEntries) {
  TempDir dir;
  fs::create_directories(dir.File("Vol/Sub"));
  WriteFile(dir.File("Vol/Sub/X.vol"), "xyz");
  std::vector<WIN32_FIND_DATA> entries;
  // The disk holds Vol/Sub, so both the backslashes and the case must be resolved before the
  // folder is found.
  ASSERT_TRUE(plat::ListFolder(dir.Path() + "\\vol\\SUB", entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_STREQ(entries[0].cFileName, "X.vol");

  WIN32_FIND_DATA data;
  ASSERT_TRUE(plat::FindDataOf(dir.Path() + "\\VOL\\sub\\x.VOL", data));
  EXPECT_STREQ(data.cFileName, "X.vol");  // the name as stored
  EXPECT_EQ(data.nFileSizeLow, 3u);
  // The trailing slash adds no empty last part: the entry's name is still Vol.
  ASSERT_TRUE(plat::FindDataOf(dir.File("Vol/"), data));
  EXPECT_STREQ(data.cFileName, "Vol");
  EXPECT_FALSE(plat::FindDataOf(dir.File("none"), data));
}

TEST(FullPath, AbsoluteAndTidied) {
  TempDir dir;
  fs::create_directory(dir.File("Data"));
  const std::string here = fs::current_path().string();
  struct Case {
    std::string name, full;
  };
  // Dot parts vanish and each .. takes away the part before it, so /a/./b/../c becomes /a/c, while
  // .. at the root stays there. In the last row data takes the stored spelling Data, though f.bin
  // does not exist.
  const Case cases[] = {
      {"/a/./b/../c", "/a/c"},
      {"/..", "/"},
      {"x.txt", here + "/x.txt"},
      {".\\x\\..\\y.txt", here + "/y.txt"},
      {dir.Path() + "\\data\\f.bin", dir.File("Data/f.bin")},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::FullPath(c.name), c.full) << c.name;
}

}  // namespace
