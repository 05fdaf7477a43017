// Files replaced whole: through a temporary file beside them and a rename.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/folder_list.h"
#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// The names stay in the order of the listing, which the comparisons below rely on.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<plat::FolderEntry> entries;
  plat::ListFolderEntries(folder, entries);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

// A process id that no longer runs: a child that has exited and been reaped.
pid_t DeadPid() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  // Until it is reaped, an exited child still holds its process id and would count as existing.
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST(FileReplacement, TemporaryFilesOfDeadWritersAreRemovedAndLiveOnesKept) {
  testing_support::TempDir dir;
  const std::string path = dir.File("registry");
  WriteFile(path, "old");
  const std::string stale = dir.File("registry.tmp-" + std::to_string(DeadPid()) + "-17");
  // The parent stands for another writer that still runs, so its file must survive the cleanup.
  const std::string live = dir.File("registry.tmp-" + std::to_string(getppid()) + "-18");
  WriteFile(stale, std::string(100000, 'x'));
  WriteFile(live, "another writer's");
  // Its prefix belongs to another target, so writing registry must leave it alone whatever process
  // id it names.
  WriteFile(dir.File("other.tmp-1-1"), "not ours");
  ASSERT_TRUE(plat::WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"other.tmp-1-1", "registry", "registry.tmp-" +
                                                          std::to_string(getppid()) + "-18"}));
}

TEST(FileReplacement, LinkIsWrittenThroughToItsTargetAndModeKept) {
  testing_support::TempDir dir;
  ASSERT_TRUE(plat::MakeFolders(dir.File("real")));
  const std::string target = dir.File("real/registry");
  WriteFile(target, "old");
  chmod(target.c_str(), 0640);
  ASSERT_EQ(symlink("real/registry", dir.File("link").c_str()), 0);
  ASSERT_TRUE(plat::WriteFileAtomically(dir.File("link"), "new"));
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and could not tell whether the rename had
  // put a regular file in its place.
  ASSERT_EQ(lstat(dir.File("link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(target), "new");
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir.File("real")), std::vector<std::string>{"registry"});
}

TEST(FileReplacement, AbandonedReplacementLeavesTheOldFile) {
  testing_support::TempDir dir;
  const std::string path = dir.File("volume.vol");
  WriteFile(path, "old");
  {
    // Leaving this block destroys the replacement without a commit, which must discard the
    // half-written file.
    plat::FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(path, 0644));
    // A result of 0 from rfind at position 0 means that the path starts with the prefix.
    EXPECT_EQ(replacement.TempPath().rfind(dir.File(plat::ReplacementPrefix(path)), 0), 0u);
    ASSERT_TRUE(replacement.Write("half"));
  }  // never committed
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"volume.vol"});
  // A folder that cannot hold the temporary file refuses the write and keeps the file.
  chmod(dir.Path().c_str(), 0500);
  // Root can write despite the mode, so the refusal is checked only where the mode holds.
  if (access(dir.Path().c_str(), W_OK) != 0) {
    EXPECT_FALSE(plat::WriteFileAtomically(path, "new"));
  }
  // Write permission is given back so that the folder's contents can be removed afterwards.
  chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(ReadFile(path), "old");
}

}  // namespace
