// The zvol tool, run as a program: a folder of mixed files packed and unpacked
// gives the same bytes; verify finds a damaged item; errors exit non-zero.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Volume.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "platform/folder_list.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::WriteFile;

namespace {

// Built during start-up, ahead of the first test and the first engine start in this program, and
// destroyed at exit.
testing_support::PrivateEnvironment g_environment;

// Each call is a separate run of the tool, so a later step sees an earlier one's work through the
// files on disk.
testing_support::RunResult Zvol(const std::vector<std::string>& args) { return RunProgram("zvol", args, {}); }

// A fixed seed makes mt19937 give the same bytes on every run. The low 8 bits of each draw are
// kept, which leaves no pattern for the packer to shorten.
std::string Random(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Every file below the folder with its bytes, and every folder (as "name/").
void Tree(const std::string& root, const std::string& prefix, std::map<std::string, std::string>& out) {
  std::vector<plat::FolderEntry> entries;
  // ASSERT_TRUE returns from this call alone and needs a void function, which is why the result
  // goes out through a parameter.
  ASSERT_TRUE(plat::ListFolderEntries(root, entries)) << root;
  for (const auto& e : entries) {
    std::string path = root + "/" + e.name;
    if (e.folder) {
      // The trailing slash keeps empty folders in the comparison and tells a folder from a file of
      // the same name.
      out[prefix + e.name + "/"] = "";
      Tree(path, prefix + e.name + "/", out);
    } else {
      out[prefix + e.name] = ReadFile(path);
    }
  }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder and source tree and may change both freely.
class ZvolTool : public ::testing::Test {
 protected:
  // A folder of mixed files: text that compresses, noise that does not, an empty
  // file, nested and empty folders.
  void SetUp() override {
    src = dir.File("src");
    ASSERT_TRUE(plat::MakeFolders(src + "/levels/World 1"));
    ASSERT_TRUE(plat::MakeFolders(src + "/empty folder"));
    std::string numbers;
    // The numbers 0 to 19999, one per line, make 108890 bytes of repetitive digits, enough for
    // packing to shrink them.
    for (int i = 0; i < 20000; ++i) numbers += std::to_string(i) + "\n";
    WriteFile(src + "/Kezo.ini", "[Kezo]\nspeed=3\n");
    WriteFile(src + "/levels/World 1/map.lvl", numbers);
    WriteFile(src + "/levels/noise.wav", Random(20000, 1));
    WriteFile(src + "/levels/empty.dat", "");
    // Lies beside src, not in it, so tests can pass it as a second source or as the whole content
    // of a small volume.
    WriteFile(dir.File("single.txt"), "one file on its own");
  }
  testing_support::TempDir dir;
  std::string src;
};

TEST_F(ZvolTool, PackThenUnpackGivesTheSameBytes) {
  std::string volume = dir.File("data.vol"), out = dir.File("out");
  auto packed = Zvol({"pack", volume, src, dir.File("single.txt")});
  ASSERT_EQ(packed.exitCode, 0) << packed.output;

  auto listed = Zvol({"list", volume});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  // Each piece is searched for on its own, because the columns between kind and name are not fixed
  // here. A folder argument adds its contents under names relative to it, a file argument just its
  // own name.
  for (const char* line : {"packed   ", "levels\\World 1\\map.lvl\n", "stored   ", "levels\\noise.wav\n",
                           "empty    ", "folder   ", "empty folder\n", "single.txt\n"})
    EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;

  // The engine finds the items under those aliases, letters in any case.
  qelNoWindowInitEngine();
  {
    // The volume object must be gone before qelNoWindowQuitEngine, hence the inner scope and the
    // explicit delete.
    qelCVolume* v = qelNEW qelCVolume(nullptr, "check");
    v->Open(volume.c_str(), qelVolModeRead, qelVolPackDefault);
    EXPECT_EQ(v->FileFind("LEVELS\\world 1\\MAP.LVL"), 1);
    EXPECT_EQ(v->FileFind("kezo.ini"), 1);
    delete v;
  }
  qelNoWindowQuitEngine();

  auto unpacked = Zvol({"unpack", volume, out});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  std::map<std::string, std::string> expected, got;
  Tree(src, "", expected);
  // Both sources unpack into one root, so the single file joins the tree that was read from src.
  expected["single.txt"] = "one file on its own";
  Tree(out, "", got);
  EXPECT_EQ(got, expected);
  plat::FileStatus before, after;
  ASSERT_TRUE(plat::GetFileStatus(src + "/Kezo.ini", before));
  ASSERT_TRUE(plat::GetFileStatus(out + "/Kezo.ini", after));
  // Unpacking has to give the file its packed time back, not leave the time at which it was
  // written.
  EXPECT_EQ(plat::UnixFromFileTime(after.lastWrite), plat::UnixFromFileTime(before.lastWrite));

  auto verified = Zvol({"verify", volume});
  EXPECT_EQ(verified.exitCode, 0) << verified.output;
}

TEST_F(ZvolTool, VerifyFailsOnOneFlippedByteInAStoredItem) {
  std::string volume = dir.File("data.vol");
  ASSERT_EQ(Zvol({"pack", volume, src}).exitCode, 0);
  std::string bytes = ReadFile(volume);
  std::string noise = ReadFile(src + "/levels/noise.wav");
  // The first 64 noise bytes are enough to locate the item, since such a random run will not turn
  // up elsewhere by chance.
  size_t at = bytes.find(noise.substr(0, 64));  // stored items lie in the file as they are
  ASSERT_NE(at, std::string::npos);
  // Offset 12345 is well inside the 20000 noise bytes. XOR with a non-zero mask always changes the
  // byte, and the volume keeps its length, so only the content check can notice.
  bytes[at + 12345] ^= 0x08;
  WriteFile(volume, bytes);

  auto verified = Zvol({"verify", volume});
  EXPECT_EQ(verified.exitCode, 1);
  EXPECT_NE(verified.output.find("levels\\noise.wav: damaged\n"), std::string::npos) << verified.output;
  // The item must be reported as damaged content, not as a failure to read it.
  EXPECT_EQ(verified.output.find("read failed"), std::string::npos) << verified.output;
  EXPECT_NE(verified.output.find("data.vol: 1 of "), std::string::npos) << verified.output;
  auto unpacked = Zvol({"unpack", volume, dir.File("out")});
  EXPECT_EQ(unpacked.exitCode, 1);
  // A damaged item leaves no file behind, while the intact ones are still unpacked even though the
  // run exits with 1.
  EXPECT_FALSE(plat::FileExists(dir.File("out") + "/levels/noise.wav"));
  EXPECT_EQ(ReadFile(dir.File("out") + "/Kezo.ini"), "[Kezo]\nspeed=3\n");
  // Listing still succeeds, as the damage lies in an item's content and not in the volume's
  // directory.
  EXPECT_EQ(Zvol({"list", volume}).exitCode, 0);
}

TEST_F(ZvolTool, ErrorsAreReportedWithNonZeroExits) {
  std::string volume = dir.File("data.vol");
  // Exit code 2 stands for wrong arguments, 1 for a well-formed command that could not be carried
  // out. Messages are matched as substrings, so the temporary path in front of them does not
  // matter.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{}, 2, "usage: zvol pack"},
      {{"pack", volume}, 2, "usage:"},
      {{"unpack", volume}, 2, "usage:"},
      {{"pack", volume, dir.File("missing")}, 1, "missing: no such file or folder"},
      {{"list", src + "/Kezo.ini"}, 1, "Kezo.ini: not a valid volume"},
      {{"verify", dir.File("missing.vol")}, 1, "missing.vol: not a valid volume"},
      {{"pack", dir.File("no/such/folder/x.vol"), src}, 1, "volume create failed"},
      {{"pack", dir.File("single.txt"), dir.File("single.txt")}, 1, "single.txt: a volume is not packed into itself"},
  };
  for (const Case& c : cases) {
    auto run = Zvol(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // Three of the cases name this volume, and none of them may leave a file there, not even the
  // pack whose source is missing.
  EXPECT_FALSE(plat::FileExists(volume));
}

TEST_F(ZvolTool, UnpackKeepsHostileNamesInsideTheTarget) {
  // The target is two folders deep, so "..\\..\\evil.txt" taken literally would land directly in
  // the test's own folder, where its absence can be checked.
  std::string volume = dir.File("hostile.vol"), out = dir.File("a/b");
  qelNoWindowInitEngine();
  {
    // The volume is written through the engine because the tool takes item names from real files
    // and could not produce these.
    qelCVolume* v = qelNEW qelCVolume(nullptr, "hostile");
    v->Open(volume.c_str(), qelVolModeWrite, qelVolPackDefault);
    for (const char* alias : {"..\\..\\evil.txt", "/abs.txt", "C:\\drive.txt", "fine.txt"}) {
      // Each item's content is its own alias, so a file read back shows which item wrote it.
      qelCVolMemoryMedium bytes(alias, std::strlen(alias));
      v->FilePack(alias, &bytes, nullptr, 0, nullptr, qelVolPackPreserve);
    }
    delete v;  // finishes the volume
  }
  qelNoWindowQuitEngine();
  auto run = Zvol({"unpack", volume, out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("..\\..\\evil.txt: create failed"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(out + "/fine.txt"), "fine.txt");
  EXPECT_FALSE(plat::FileExists(dir.File("evil.txt")));
  std::vector<plat::FolderEntry> entries;
  ASSERT_TRUE(plat::ListFolderEntries(out, entries));
  EXPECT_EQ(entries.size(), 1u);  // only fine.txt
}

// A pack that fails, over an existing volume, leaves that volume as it was and no
// file of its own beside it; special files are refused, never waited on.
TEST_F(ZvolTool, FailedPackKeepsTheOldVolumeAndSpecialFilesAreRefused) {
  std::string volume = dir.File("data.vol");
  ASSERT_EQ(Zvol({"pack", volume, dir.File("single.txt")}).exitCode, 0);
  const std::string old = ReadFile(volume);
  // Opening a pipe for reading normally blocks until a writer appears. One pipe is put among the
  // sources and one is used as a volume, to cover both ways of meeting it.
  ASSERT_EQ(mkfifo((src + "/levels/pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("pipe.vol").c_str(), 0600), 0);

  const auto start = std::chrono::steady_clock::now();
  auto packed = Zvol({"pack", volume, src});
  EXPECT_EQ(packed.exitCode, 1);
  EXPECT_NE(packed.output.find("levels/pipe: not a regular file"), std::string::npos) << packed.output;
  EXPECT_EQ(ReadFile(volume), old);
  auto listed = Zvol({"list", dir.File("pipe.vol")});
  EXPECT_EQ(listed.exitCode, 1);
  EXPECT_NE(listed.output.find("pipe.vol: not a valid volume"), std::string::npos) << listed.output;
  // Checked after both runs have returned; the generous limit only has to tell a prompt refusal
  // from a wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  std::vector<plat::FolderEntry> entries;
  ASSERT_TRUE(plat::ListFolderEntries(dir.Path(), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // The exact list shows that no temporary file was left beside the volume. It also relies on the
  // entries coming back in name order.
  EXPECT_EQ(names, (std::vector<std::string>{"data.vol", "pipe.vol", "single.txt", "src"}));

  // The folder that holds the volume packs without the volume or its replacement in it.
  ASSERT_EQ(std::remove((src + "/levels/pipe").c_str()), 0);
  std::string inside = src + "/data.vol";
  // The first pack puts a volume inside src, so the second one meets both the old volume and its
  // own replacement while it walks that folder.
  ASSERT_EQ(Zvol({"pack", inside, dir.File("single.txt")}).exitCode, 0);
  packed = Zvol({"pack", inside, src});
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  listed = Zvol({"list", inside});
  // The whole output is searched, so this also relies on list not printing the volume's own name.
  EXPECT_EQ(listed.output.find("data.vol"), std::string::npos) << listed.output;
  EXPECT_EQ(listed.output.find(".tmp-"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("Kezo.ini"), std::string::npos) << listed.output;
}

// Items whose names differ only in case would land on one file: the second is refused.
TEST_F(ZvolTool, UnpackRefusesASecondItemLandingOnAFileItWrote) {
  std::string volume = dir.File("case.vol"), out = dir.File("out");
  qelNoWindowInitEngine();
  {
    qelCVolume* v = qelNEW qelCVolume(nullptr, "case");
    v->Open(volume.c_str(), qelVolModeWrite, qelVolPackDefault);
    // The order matters: Same.txt is packed first and so claims the file, and other.txt shows that
    // unpacking goes on after the refusal.
    for (const char* alias : {"Same.txt", "same.TXT", "other.txt"}) {
      qelCVolMemoryMedium bytes(alias, std::strlen(alias));
      v->FilePack(alias, &bytes, nullptr, 0, nullptr, qelVolPackPreserve);
    }
    delete v;
  }
  qelNoWindowQuitEngine();
  auto run = Zvol({"unpack", volume, out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("same.TXT: not unpacked"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("written from Same.txt"), std::string::npos) << run.output;
  // The content equals the alias, which proves that the second item did not overwrite the first.
  EXPECT_EQ(ReadFile(out + "/Same.txt"), "Same.txt");
  EXPECT_EQ(ReadFile(out + "/other.txt"), "other.txt");
  // On a file system that tells case apart, both files could exist, so the refusal has to come
  // from the tool's own comparison of names.
  EXPECT_FALSE(plat::FileExists(out + "/same.TXT"));
}

}  // namespace
