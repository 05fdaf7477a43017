// The cache folder: written items and files land in it, cached copies are read in
// place of the volume's items, and no name leads out of it.
#include <filesystem>

#include "volfile_fixtures.h"

using namespace volfile_test;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

class Cache : public VolFileTest {};

TEST_F(Cache, AWrittenItemIsKeptInTheCacheAndReadBackFromIt) {
  WriteVolume(Vol("data.vol"), {{"Save\\slot1.dat", "from the volume"}}, kOlder);
  ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  const std::string cache = dir.File("cache");  // no closing separator

  {
    // Without a cache folder an item cannot be written.
    qelCVolFile file;
    EXPECT_EQ(file.Open("save\\SLOT1.dat", CFile::modeWrite), 0);
  }
  {
    qelCVolFile file;
    file.SetCachePath(cache.c_str(), 1);
    ASSERT_EQ(file.Open("save\\SLOT1.dat", CFile::modeWrite), 1);
    file.Write("written ", 8);
    file.Write("later", 5);
    file.Close();
  }
  // The copy keeps the folder of the item's source name, and holds one chunk.
  ASSERT_TRUE(std::filesystem::exists(dir.File("cache/Save/slot1.dat")));
  EXPECT_NE(ReadFile(dir.File("cache/Save/slot1.dat")), "written later");

  qelCVolFile cached;
  cached.SetCachePath(cache.c_str(), 1);
  ASSERT_EQ(cached.Open("Save\\slot1.dat", 0), 1);
  char buffer[64];
  EXPECT_EQ(std::string(buffer, cached.Read(buffer, sizeof buffer)), "written later");
  // Without the cache folder the volume's item is read.
  EXPECT_EQ(ReadWhole("Save\\slot1.dat"), "from the volume");

  // A plain cached copy (no chunk) is read whole.
  WriteFile(dir.File("cache/Save/slot1.dat"), "plain copy");
  ASSERT_EQ(cached.Open("Save\\slot1.dat", 0), 1);
  EXPECT_EQ(std::string(buffer, cached.Read(buffer, sizeof buffer)), "plain copy");
}

TEST_F(Cache, PlainFilesAreWrittenToTheCacheAndPreferredFromIt) {
  WriteFile(dir.File("demo.rec"), "original");
  qelCVolFile file;
  file.SetCachePath(dir.File("cache/").c_str(), 0);
  ASSERT_EQ(file.Open(dir.File("demo.rec").c_str(), CFile::modeWrite), 1);
  file.Write("recorded", 8);
  file.Close();
  EXPECT_EQ(ReadFile(dir.File("demo.rec")), "original");
  EXPECT_EQ(ReadFile(dir.File("cache/demo.rec")), "recorded");
  ASSERT_EQ(file.Open(dir.File("demo.rec").c_str(), 0), 1);
  char buffer[16];
  EXPECT_EQ(std::string(buffer, file.Read(buffer, sizeof buffer)), "recorded");

  // Switched off, the file is the original again.
  file.SetCachePath(nullptr, 1);
  ASSERT_EQ(file.Open(dir.File("demo.rec").c_str(), 0), 1);
  EXPECT_EQ(std::string(buffer, file.Read(buffer, sizeof buffer)), "original");
}

TEST_F(Cache, NoNameLeadsOutOfTheCacheFolder) {
  struct Case {
    const char* name;
    int subfolders;
    const char* landing;  // below the cache folder; null: refused
  };
  const Case cases[] = {
      {"..\\..\\escape.txt", 1, nullptr},
      {"a\\..\\..\\escape.txt", 1, nullptr},
      {"a/../../escape.txt", 1, nullptr},
      {"a\\..\\..\\kept.txt", 0, "kept.txt"},
      {"..\\up.txt", 0, "up.txt"},
      {"/abs/olute.txt", 1, "abs/olute.txt"},
      {"C:\\Games\\drive.txt", 1, "Games/drive.txt"},
      {"\\\\server\\share\\net.txt", 1, "server/share/net.txt"},
      {".\\here.txt", 1, "here.txt"},
      {"deep\\er\\nested.txt", 1, "deep/er/nested.txt"},
      {"deep\\er\\flat.txt", 0, "flat.txt"},
  };
  const std::string root = dir.File("game");
  const std::string cache = root + "/cache";
  std::filesystem::create_directories(root + "/cache");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qelCVolFile file;
    file.SetCachePath(cache.c_str(), c.subfolders);
    const BOOL opened = file.Open(c.name, CFile::modeWrite);
    EXPECT_EQ(opened, c.landing ? 1 : 0);
    if (!opened) continue;
    file.Write("x", 1);
    file.Close();
    EXPECT_TRUE(std::filesystem::exists(cache + "/" + c.landing));
  }
  // Nothing was written beside or above the cache folder.
  EXPECT_FALSE(std::filesystem::exists(root + "/escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.txt")));
  EXPECT_FALSE(std::filesystem::exists("/abs"));
  for (const auto& entry : std::filesystem::directory_iterator(root))
    EXPECT_EQ(entry.path().filename(), "cache");
}

}  // namespace
