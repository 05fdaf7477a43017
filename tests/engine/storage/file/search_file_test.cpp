// Files opened along search paths: the current folder first, then the search paths
// in order; absolute names as they stand; the opened name remembered.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "../../core/unattended_boxes.h"
#include "../folder_fixture.h"
#include "korvel_File.h"
#include "test_support.h"

using storage_test::InFolder;
using storage_test::MakeTree;
using testing_support::ReadFile;

namespace {

// Reads from the current position, at most 63 bytes, which is enough because MakeTree fills each
// file with its own short name.
std::string Content(qelCFile& file) {
  char buf[64] = {};
  UINT n = file.Read(buf, sizeof buf - 1);
  return std::string(buf, n);
}

// The slots in use are 0, 4 and 9, so the search has to step over the unset ones between them.
// "one.ini" lies in both p1 and p2 and must come from p1, whose slot number is lower.
TEST(SearchFile, CurrentFolderFirstThenTheSearchPathsInOrder) {
  InFolder here;
  MakeTree(here.Path(), {"both.ini", "p1/both.ini", "p1/one.ini", "p2/one.ini", "p2/two.ini", "p3/"});
  qelCFile file;
  file.SetPath(0, here.File("p3").c_str());  // set, but holds nothing
  file.SetPath(4, here.File("p1").c_str());
  file.SetPath(9, here.File("p2").c_str());
  struct Case {
    const char* name;
    std::string opened;
  };
  const Case cases[] = {
      {"both.ini", here.Path() + "/both.ini"},
      {"one.ini", here.Path() + "/p1/one.ini"},
      {"two.ini", here.Path() + "/p2/two.ini"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(file.Open(c.name, CFile::modeRead, nullptr, qelCFile::SEARCH_YES)) << c.name;
    EXPECT_EQ(file.GetOpenedFileName(), c.opened);
    // Cutting the root and its slash off the opened name gives the expected content, for example
    // "p1/one.ini". This ties the remembered name to the file that was really read.
    EXPECT_EQ(Content(file), c.opened.substr(here.Path().size() + 1));
    file.Close();
  }
  // Without search only the current folder counts.
  EXPECT_FALSE(file.Open("one.ini", CFile::modeRead, nullptr, qelCFile::SEARCH_NO));
  // After a failed search the exception describes a plain missing file, with the system's own
  // error number beside the portable cause.
  CFileException error;
  EXPECT_FALSE(file.Open("none.ini", CFile::modeRead, &error, qelCFile::SEARCH_YES));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, ENOENT);
}

TEST(SearchFile, CreatingNeverSearches) {
  InFolder here;
  MakeTree(here.Path(), {"p/save.dat"});
  qelCFile file;
  file.SetPath(0, here.File("p").c_str());
  // SEARCH_YES is passed on purpose: if create mode obeyed it, the save in the search path would
  // be found and emptied in place of a new file here.
  ASSERT_TRUE(file.Open("save.dat", CFile::modeCreate | CFile::modeWrite, nullptr, qelCFile::SEARCH_YES));
  EXPECT_EQ(file.GetOpenedFileName(), here.Path() + "/save.dat");
  file.Write("new", 3);
  file.Close();
  EXPECT_EQ(ReadFile(here.File("save.dat")), "new");
  EXPECT_EQ(ReadFile(here.File("p/save.dat")), "p/save.dat");
}

TEST(SearchFile, AbsoluteNamesAreNeverPrefixed) {
  InFolder here;
  MakeTree(here.Path(), {"Sub/abs.txt"});
  struct Case {
    const char* name;
    BOOL absolute;
  };
  // A drive letter counts as absolute even without a slash after it ("c:x.ini"), and so does one
  // leading slash of either kind. Names starting with a dot and the empty name are relative.
  const Case cases[] = {{"C:\\x.ini", 1}, {"c:x.ini", 1},  {"\\x.ini", 1}, {"/x.ini", 1},
                        {"x.ini", 0},     {"Sub\\x", 0},    {".\\x", 0},    {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(qelCFile::IsFileNameAbsolute(c.name), c.absolute) << c.name;

  qelCFile file;
  const std::string absolute = here.Path() + "\\sub\\ABS.txt";
  ASSERT_TRUE(file.Open(absolute.c_str(), CFile::modeRead, nullptr, qelCFile::SEARCH_YES));
  EXPECT_EQ(file.GetOpenedFileName(), absolute);  // the name as it was given
  // The opened name keeps the caller's spelling, while the file path gives the spelling found on
  // disk.
  EXPECT_EQ(file.GetFilePath(), here.File("Sub/abs.txt"));
  file.Close();
  // A drive name stays as it is: there are no drives, so it does not open.
  EXPECT_FALSE(file.Open("C:\\Sub\\abs.txt", CFile::modeRead, nullptr, qelCFile::SEARCH_NO));
}

TEST(SearchFile, RelativeWindowsFormNamesAndTheGamesRecordAppend) {
  InFolder here;
  // Two records of 12 bytes: the first holds text and the second stays zero, as the mark that
  // closes the list.
  std::string part(24, '\0');
  part.replace(0, 12, "record-one..");
  std::filesystem::create_directory(here.File("Save"));
  testing_support::WriteFile(here.File("Save/slotD.TMP_"), part);
  qelCFile file;
  ASSERT_TRUE(file.Open("save\\SLOTd.tmp_", CFile::modeWrite, nullptr, qelCFile::SEARCH_YES));
  // The current folder is joined with a slash, and the rest stays as the caller wrote it, although
  // the file on disk is spelled differently.
  EXPECT_EQ(file.GetOpenedFileName(), here.Path() + "/save\\SLOTd.tmp_");
  // Over the closing zero record, then a new closing record: the part grows by 12.
  file.Seek(-12, CFile::end);
  // The 24-byte file is positioned at 12, so this fills bytes 12 to 23 and the zeros after it fill
  // 24 to 35. Write mode without create keeps the first record.
  file.Write("record-two..", 12);
  const char zero[12] = {};
  file.Write(zero, 12);
  file.Close();
  EXPECT_EQ(ReadFile(here.File("Save/slotD.TMP_")), "record-one..record-two.." + std::string(12, '\0'));
}

TEST(SearchFile, PathsCurrentFolderAndTheOpenedName) {
  InFolder here;
  qelCFile file;
  EXPECT_EQ(file.GetCurrentPath(), std::filesystem::current_path().string() + "/");
  // A path is stored with a closing separator so that a name can be appended directly. It follows
  // the style of the path: "data" gets a slash, the backslash path a backslash, and one that
  // already ends in a slash is left alone.
  file.SetPath(3, "data");
  file.SetPath(4, "C:\\Games\\Zembra");
  file.SetPath(5, "/already/");
  EXPECT_EQ(file.GetPath(3), "data/");
  EXPECT_EQ(file.GetPath(4), "C:\\Games\\Zembra\\");
  EXPECT_EQ(file.GetPath(5), "/already/");
  EXPECT_EQ(file.GetPath(6), "");

  // Each wrong call reports and then returns something harmless, so all five run in one go. The
  // slot numbers 16 and -1 lie just outside the range, and 2 is neither of the search flags.
  auto checks = unattended::FailedChecks([&] {
    EXPECT_EQ(file.GetPath(16), "");
    file.SetPath(-1, "x");
    file.SetPath(2, nullptr);
    EXPECT_EQ(file.GetOpenedFileName(), "");
    EXPECT_FALSE(file.Open("x", CFile::modeRead, nullptr, 2));
  });
  EXPECT_EQ(checks, (std::vector<std::string>{"nPathNumber>=0&&nPathNumber<MAX_PATHS_NUM",
                                              "nPathNumber>=0&&nPathNumber<MAX_PATHS_NUM", "lpszPath!=0",
                                              "m_szOpenedFileName.GetLength()>0",
                                              "nSearchFlag==qelCFile::SEARCH_NO|| nSearchFlag==qelCFile::SEARCH_YES"}));
  EXPECT_NE(unattended::LogText().find("Cannot give file name because the file is not opened."),
            std::string::npos);
}

TEST(SearchFile, FailedOpenForgetsTheOpenedName) {
  InFolder here;
  MakeTree(here.Path(), {"a.txt"});
  qelCFile file;
  ASSERT_TRUE(file.Open("a.txt", CFile::modeRead, nullptr, qelCFile::SEARCH_YES));
  // The same object had opened a file before, so its old name must be cleared by the failure and
  // not merely left unset.
  EXPECT_FALSE(file.OpenAndSetFileName(here.File("none").c_str(), CFile::modeRead, nullptr));
  auto checks = unattended::FailedChecks([&] { EXPECT_EQ(file.GetOpenedFileName(), ""); });
  // The one report comes from asking for a name when there is none.
  EXPECT_EQ(checks.size(), 1u);
}

}  // namespace
