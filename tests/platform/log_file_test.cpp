// A log file held by one process at a time: the holder's lines are never emptied or
// mixed by another taker, and a free file is taken afresh.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/log_file.h"
#include "test_support.h"

namespace {

TEST(LogFile, AHeldLogIsLeftAsItIsAndAFreedOneIsTakenEmpty) {
  testing_support::TempDir dir;
  const std::string path = dir.File("game.log");
  testing_support::WriteFile(path, "the last run\n");
  std::FILE* first = nullptr;
  ASSERT_EQ(plat::TakeLogFile(path, &first), plat::LogFileTake::kTaken);
  ASSERT_NE(first, nullptr);
  std::fputs("first copy\n", first);
  std::fflush(first);
  EXPECT_EQ(testing_support::ReadFile(path), "first copy\n");  // emptied when taken

  // A second taker (its own open of the file, as another process's) gets nothing.
  std::FILE* second = reinterpret_cast<std::FILE*>(1);
  EXPECT_EQ(plat::TakeLogFile(path, &second), plat::LogFileTake::kHeld);
  EXPECT_EQ(second, nullptr);
  std::fputs("still first\n", first);
  std::fflush(first);
  EXPECT_EQ(testing_support::ReadFile(path), "first copy\nstill first\n");

  std::fclose(first);
  ASSERT_EQ(plat::TakeLogFile(path, &second), plat::LogFileTake::kTaken);
  EXPECT_EQ(testing_support::ReadFile(path), "");
  std::fclose(second);

  EXPECT_EQ(plat::TakeLogFile(dir.File("no/such/folder.log"), &second), plat::LogFileTake::kFailed);
}

}  // namespace
