// The path finder over a small folder tree: direct patterns, recursion on and
// off, the filters, the order of results and the end of the walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../core/unattended_boxes.h"
#include "../folder_fixture.h"
#include "korvel_PathFinder.h"

using storage_test::InFolder;
using storage_test::MakeTree;

namespace {

std::vector<std::string> All(qelCPathFinder& finder) {
  std::vector<std::string> found;
  while (LPCSTR path = finder.FindNext()) found.push_back(path);
  return found;
}

std::vector<std::string> Find(LPCSTR paths, LPCSTR files, LPCSTR folders, LPCSTR recursion, LPCSTR direct) {
  qelCPathFinder finder(paths, files, folders, recursion, direct);
  return All(finder);
}

using Paths = std::vector<std::string>;

class PathFinder : public testing::Test {
 protected:
  PathFinder() {
    MakeTree(here.Path(), {"b.vol", "A.VOL", "game.exe", "notes.txt", "empty/", "sub/c.vol", "sub/deep/d.txt"});
  }
  InFolder here;
};

TEST_F(PathFinder, DirectPatternsFindFilesOnlyPatternByPattern) {
  EXPECT_EQ(Find(nullptr, nullptr, nullptr, nullptr, "*.vol;*.exe"), (Paths{"A.VOL", "b.vol", "game.exe"}));
  EXPECT_EQ(Find(nullptr, nullptr, nullptr, nullptr, ".\\*.exe,sub\\*.VOL;none\\*;*"),
            (Paths{"game.exe", "sub\\c.vol", "A.VOL", "b.vol", "game.exe", "notes.txt"}));
  const std::string absolute = here.Path() + "/sub/*";
  EXPECT_EQ(Find(nullptr, nullptr, nullptr, nullptr, absolute.c_str()), (Paths{here.Path() + "/sub/c.vol"}));
}

TEST_F(PathFinder, RecursionFiltersAndTheOrderOfResults) {
  struct Case {
    LPCSTR paths, files, folders, recursion;
    Paths expected;
  };
  const Case cases[] = {
      // Files of every folder below, a subfolder's files after its path; no folder.
      {".", "*", nullptr, "*", {"A.VOL", "b.vol", "game.exe", "notes.txt", "sub/c.vol", "sub/deep/d.txt"}},
      // Every folder after everything below it.
      {".", "*", "*", "*",
       {"A.VOL", "b.vol", "empty", "game.exe", "notes.txt", "sub/c.vol", "sub/deep/d.txt", "sub/deep", "sub"}},
      // No recursion: folders come in their place among the files.
      {".", "*.txt", "*", nullptr, {"empty", "notes.txt", "sub"}},
      // Recursion into some folders only; filters match without regard to case.
      {".", "*.VOL;*.TXT", "d*", "s*", {"A.VOL", "b.vol", "notes.txt", "sub/c.vol", "sub/deep"}},
      // Several folders to search, a missing one among them.
      {"sub;missing,sub\\deep", "*", nullptr, nullptr, {"sub/c.vol", "sub\\deep\\d.txt"}},
      // A Windows-form folder keeps its separators; "." in front is dropped.
      {".\\sub", "*", nullptr, "*", {"sub\\c.vol", "sub\\deep\\d.txt"}},
      // An empty path list is the current folder.
      {"", "*.exe", nullptr, nullptr, {"game.exe"}},
      {nullptr, "*", "*", "*", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(c.paths, c.files, c.folders, c.recursion, nullptr), c.expected)
        << (c.paths ? c.paths : "NULL") << " " << (c.files ? c.files : "NULL");
}

TEST_F(PathFinder, DefaultWalkAbsoluteFoldersAndThenTheDirectList) {
  qelCPathFinder finder;
  EXPECT_EQ(All(finder), (Paths{"A.VOL", "b.vol", "game.exe", "notes.txt", "sub/c.vol", "sub/deep/d.txt"}));
  EXPECT_EQ(finder.GetNumFound(), 6);

  const std::string root = here.Path() + "/sub";
  EXPECT_EQ(Find(root.c_str(), "*", nullptr, "*", "*.exe"),
            (Paths{root + "/c.vol", root + "/deep/d.txt", "game.exe"}));
}

TEST_F(PathFinder, FindDataDescribesTheEntryJustReturned) {
  qelCPathFinder finder(".", "*.exe", "s*", nullptr, nullptr);
  ASSERT_STREQ(finder.FindNext(), "game.exe");
  ASSERT_NE(finder.GetFindData(), nullptr);
  EXPECT_STREQ(finder.GetFindData()->cFileName, "game.exe");
  EXPECT_EQ(finder.GetFindData()->nFileSizeLow, 8u);  // the file holds its own name
  ASSERT_STREQ(finder.FindNext(), "sub");
  EXPECT_NE(finder.GetFindData()->dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(finder.FindNext(), nullptr);
  auto checks = unattended::FailedChecks([&] {
    EXPECT_EQ(finder.FindNext(), nullptr);
    EXPECT_EQ(finder.GetFindData(), nullptr);
  });
  EXPECT_EQ(checks, (std::vector<std::string>{"! m_bDone", "! m_bDone"}));
  EXPECT_EQ(finder.GetNumFound(), 2);
}

TEST_F(PathFinder, TheListsAreLoggedAtTheFirstCall) {
  qelCPathFinder finder(".;sub", "*.vol", nullptr, "*", "x\\*.exe");
  finder.FindNext();
  EXPECT_NE(unattended::LogText().find("qelCPathFinder (\".\"+\"sub\", \"*.vol\", NULL, \"*\", \"x\\*.exe\")"),
            std::string::npos);
}

TEST_F(PathFinder, OtherTokenization) {
  qelCPathFinder finder(nullptr, nullptr, nullptr, nullptr, " *.exe | a.vol ");
  finder.SetTokenizationMethod("|", nullptr, " ", nullptr, nullptr, nullptr, qelSTRSKIPEMPTY);
  EXPECT_EQ(All(finder), (Paths{"game.exe", "A.VOL"}));
}

TEST_F(PathFinder, LinkedFoldersAreReturnedButNeverEntered) {
  std::filesystem::create_directory_symlink("..", here.File("sub/up"));
  EXPECT_EQ(Find("sub", "*", "*", "*", nullptr), (Paths{"sub/c.vol", "sub/deep/d.txt", "sub/deep", "sub/up"}));
}

}  // namespace
