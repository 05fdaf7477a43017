/*
 * Tests building a path from four source paths, each of which supplies just one part: drive,
 * folder, name or extension. A null source leaves its part out. The result goes to the caller's
 * buffer, or to a newly allocated block when the target is null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../check_log.h"
#include "korvel_Memory.h"
#include "korvel_String.h"

namespace {

TEST(MakePath, TakesEachPartFromItsOwnPath) {
  struct Case {
    const char *drive, *dir, *name, *ext, *path;
  } cases[] = {
      {"C:\\x\\a.txt", "D:\\y\\b.txt", nullptr, ".log", "C:\\y\\.log"},
      {"C:\\x\\a.txt", "C:\\x\\a.txt", "C:\\x\\a.txt", "C:\\x\\a.txt", "C:\\x\\a.txt"},
      {nullptr, nullptr, "C:\\x\\a.b.txt", "C:\\x\\a.b.txt", "a.b.txt"},
      {nullptr, "D:y/z", "name", "arc.tar.gz", "y/name.gz"},
      // Linux paths: no drive, '/' folders.
      {"/tmp/run/", "/tmp/run/", "/usr/bin/zembra_d", ".log", "/tmp/run/zembra_d.log"},
      {nullptr, "/home/u/file", "/x/y/readme", "txt", "/home/u/readme"},
      {nullptr, "relative/dir/f.c", nullptr, "/a/b.c/noext", "relative/dir/"},
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  // An extension starts at the last dot of the file name, so "arc.tar.gz" gives ".gz", while "txt"
  // and "/a/b.c/noext" give nothing. A last component without a closing slash is a name, so
  // "/home/u/file" gives the folder "/home/u/".
  for (const Case& c : cases) {
    char path[MAX_PATH];
    EXPECT_STREQ(qelStrMakePath(path, c.drive, c.dir, c.name, c.ext), c.path) << c.path;
  }
}

TEST(MakePath, TargetMayBeOneOfTheSources) {
  char path[MAX_PATH] = "C:\\games\\zembra\\zembra.exe";
  // The sources must be taken apart before the target is overwritten.
  qelStrMakePath(path, path, path, "save1", ".sav");
  EXPECT_STREQ(path, "C:\\games\\zembra\\save1.sav");
}

TEST(MakePath, NullTargetGivesTrackedCopy) {
  char* path = qelStrMakePath(nullptr, nullptr, "/var/tmp/x.log", "demo3.dm", "demo3.dm");
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "/var/tmp/demo3.dm");
  // The block holds exactly the text and its terminator, and the caller frees it with qelMemFree.
  EXPECT_EQ(qelMemSize(path), std::string("/var/tmp/demo3.dm").size() + 1);
  EXPECT_EQ(qelMemFree(path), nullptr);
}

TEST(MakePath, LongPathIsCutAtTheBufferAndReported) {
  std::string dir = "/" + std::string(300, 'd') + "/";
  check_log::Watch watch;
  // The 8 extra bytes are a guard that shows any write past MAX_PATH, terminator included.
  char area[MAX_PATH + 8];
  std::memset(area, '#', sizeof area);
  qelStrMakePath(area, nullptr, dir.c_str(), "name.txt", "name.txt");
  EXPECT_EQ(std::strlen(area), MAX_PATH - 1u);
  for (size_t i = MAX_PATH; i < sizeof area; ++i) EXPECT_EQ(area[i], '#');
  EXPECT_EQ(watch.Expressions(), std::vector<std::string>{"path.size() < MAX_PATH"});

  // Into a new block nothing is cut.
  char* full = qelStrMakePath(nullptr, nullptr, dir.c_str(), "name.txt", "name.txt");
  EXPECT_EQ(std::string(full), dir + "name.txt");
  qelMemFree(full);
}

}  // namespace
