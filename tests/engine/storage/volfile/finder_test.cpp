// The finder: aliases of the mounted volumes first, then the matching disk files
// that no volume holds; one finder at a time.
#include <filesystem>
#include <set>

#include "platform/files.h"
#include "volfile_fixtures.h"

using namespace volfile_test;
using testing_support::WriteFile;

namespace {

class Finder : public VolFileTest {
 protected:
  void SetUp() override {
    VolFileTest::SetUp();
    m_previous = plat::CurrentFolder();
    ASSERT_TRUE(plat::ChangeFolder(dir.Path()));
  }
  void TearDown() override {
    plat::ChangeFolder(m_previous);
    VolFileTest::TearDown();
  }
  std::string m_previous;
};

// Every name the finder gives, in order, and the count FindClose reports.
std::vector<std::string> FindAll(const char* match, const char* delimiters, DWORD* found = nullptr) {
  std::vector<std::string> names;
  qelHANDLE finder = qelCVolFile::FindFirst(match, delimiters);
  EXPECT_NE(finder, 0u);
  while (LPCSTR name = qelCVolFile::FindNext(finder)) names.push_back(name);
  const DWORD count = qelCVolFile::FindClose(finder);
  if (found) *found = count;
  return names;
}

TEST_F(Finder, VolumeAliasesComeFirstThenDiskFilesNoVolumeHolds) {
  std::filesystem::create_directories(dir.File("store"));
  WriteVolume(Vol("store/one.vol"), {{"a.vol", "1"}, {"sub\\c.vol", "3"}, {"x.txt", "4"}}, kOlder);
  WriteVolume(Vol("store/two.vol"), {{"B.VOL", "2"}, {"empty.vol", ""}}, kOlder);
  ASSERT_EQ(qelCVolFile::Mount("store/one.vol"), 1);
  ASSERT_EQ(qelCVolFile::Mount("store/two.vol"), 1);
  WriteFile(dir.File("disk.vol"), "d");
  WriteFile(dir.File("a.vol"), "hidden by the volume's alias");
  WriteFile(dir.File("other.txt"), "o");
  std::filesystem::create_directories(dir.File("sub"));
  WriteFile(dir.File("sub/e.vol"), "e");

  DWORD found = 0;
  std::vector<std::string> names = FindAll("*.vol", "\\", &found);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(found, 3u);
  // The volumes' aliases in the table's order, then the disk.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2), (std::set<std::string>{"a.vol", "B.VOL"}));
  EXPECT_EQ(names[2], "disk.vol");

  names = FindAll("SUB\\*.vol", "\\");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "sub\\c.vol");
  EXPECT_EQ(names[1], "SUB\\e.vol");

  // Without delimiters the whole pattern is the name pattern.
  names = FindAll("*.txt", nullptr);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "x.txt");
  EXPECT_EQ(names[1], "other.txt");

  // The find-data form names the file without its folder.
  qelHANDLE finder = qelCVolFile::FindFirst("sub\\c*", "\\");
  WIN32_FIND_DATA data;
  ASSERT_EQ(qelCVolFile::FindNext(finder, data), 1);
  EXPECT_STREQ(data.cFileName, "c.vol");
  EXPECT_EQ(data.nFileSizeLow, 1u);
  EXPECT_EQ(qelCVolFile::FindNext(finder, data), 0);
  EXPECT_EQ(qelCVolFile::FindClose(finder), 1u);
}

TEST_F(Finder, OneFinderAtATimeAndNoMountingWhileItIsOpen) {
  WriteVolume(Vol("data.vol"), {{"a.vol", "1"}}, kOlder);
  WriteVolume(Vol("late.vol"), {{"late.ini", "1"}}, kOlder);
  ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  qelHANDLE finder = qelCVolFile::FindFirst("*", nullptr);
  ASSERT_NE(finder, 0u);
  LogWatch log;
  EXPECT_EQ(qelCVolFile::FindFirst("*", nullptr), 0u);
  EXPECT_TRUE(log.Has("nie da sie wielokrotnie iterowac")) << log.Text();
  EXPECT_EQ(qelCVolFile::Mount(Vol("late.vol").c_str()), 0);
  EXPECT_EQ(qelCVolFile::Dismount(Vol("data.vol").c_str()), 0);
  EXPECT_TRUE(log.Has("0 == m_dwNumOfFinders")) << log.Text();
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 1u);
  // The listing leaves the finder's place alone.
  CFileStatus status;
  ASSERT_EQ(qelCVolFile::FindNext(finder, status), 1);
  DWORD size = 0;
  qelMemFree(qelCVolFile::GetDir(&size));
  while (qelCVolFile::FindNext(finder, status)) {
  }
  qelCVolFile::FindClose(finder);
  EXPECT_EQ(qelCVolFile::Mount(Vol("late.vol").c_str()), 1);
}

}  // namespace
