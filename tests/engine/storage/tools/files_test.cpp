/*
 * Runs the path, folder, disk space and shortcut helpers against real temporary folders and
 * compares return values, texts and what is then on disk. Paths come in slash and backslash form
 * and in differing letter case. The folder-making tests pass Record as the callback, which
 * collects the reported folders in a Created, and they compare the current folder before and
 * after. That folder and the environment variables belong to the whole process, so tests that
 * change them put them back.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::string Cwd() { return std::filesystem::current_path().string(); }

// Turns only the separators: "/tmp/Sub" becomes "\tmp\Sub", still without a drive letter.
std::string Backslashed(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

TEST(FileExist, FindsFilesAndFoldersAsAFolderSearchWould) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("Sub"));
  WriteFile(dir.File("Sub/Report.TXT"), "x");
  struct Case {
    std::string path;
    int expected;
  } cases[] = {
      {dir.File("Sub/Report.TXT"), 1},
      {dir.File("Sub"), 1},
      {dir.File("Sub") + "/", 1},
      {Backslashed(dir.File("sub")) + "\\", 1},  // Windows form, other case, trailing backslash
      {Backslashed(dir.File("SUB/report.txt")), 1},
      {dir.File("Sub/*.txt"), 1},
      {dir.File("sub/R?port.*"), 1},
      {dir.File("Sub/*.*"), 1},
      {dir.File("Sub/*.bug"), 0},
      {dir.File("Sub/Missing.txt"), 0},
      {dir.File("Missing/*.*"), 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(qelFileExist(c.path.c_str()), c.expected) << c.path;
  EXPECT_EQ(qelFileExist(nullptr), 0);
}

TEST(DirBackSlash, EndsTheTextWithTheSeparatorOfItsForm) {
  struct Case {
    // The size told to the function; the real buffer holds 8 bytes. "a\b" needs 3 characters, a
    // separator and a terminator, so size 5 takes it, while size 4 gives 0 and leaves the text
    // alone.
    DWORD size;
    const char* text;
    int result;
    const char* after;
  } cases[] = {
      {4, "abc", 0, "abc"},                              // no room for separator and terminator
      {4, "ab", 1, "ab/"},                               // a name of this system gets '/'
      {4, "a\\b", 0, "a\\b"}, {5, "a\\b", 1, "a\\b\\"},  // a Windows-form name keeps its backslash
      {4, "C:", 1, "C:\\"},   {4, "ab\\", 1, "ab\\"},    // already ends with a separator
      {4, "ab/", 1, "ab/"},   {4, "", 0, ""},
      {3, "abc", 0, "abc"},  // not terminated within the size
      {0, "a", 0, "a"},
  };
  for (const Case& c : cases) {
    char buf[8] = {};
    std::strcpy(buf, c.text);
    EXPECT_EQ(qelDirBackSlash(buf, c.size), c.result) << c.text << " in " << c.size;
    EXPECT_STREQ(buf, c.after) << c.text << " in " << c.size;
  }
  EXPECT_EQ(qelDirBackSlash(nullptr, 4), 0);

  // A std::string can grow, so no size is passed. An empty one stays empty instead of turning into
  // the root folder "/".
  std::string s = "/tmp/x";
  EXPECT_EQ(qelDirBackSlash(s), 1);
  EXPECT_EQ(s, "/tmp/x/");
  s = "Vol\\Data";
  EXPECT_EQ(qelDirBackSlash(s), 1);
  EXPECT_EQ(s, "Vol\\Data\\");
  s.clear();
  EXPECT_EQ(qelDirBackSlash(s), 0);
  EXPECT_EQ(s, "");
}

TEST(DiskFree, ReportsFreeBytesOfExistingFoldersOnly) {
  TempDir dir;
  WriteFile(dir.File("file"), "x");
  EXPECT_GT(qelDiskFree(dir.Path().c_str()), 0u);
  EXPECT_EQ(qelDiskFree(dir.File("missing").c_str()), 0u);
  EXPECT_EQ(qelDiskFree(dir.File("file").c_str()), 0u);
  EXPECT_EQ(qelDiskFree(nullptr), 0u);
  EXPECT_EQ(qelQuota(dir.Path().c_str(), 1), 1);
  EXPECT_EQ(qelQuota(nullptr, 0), 0);
}

struct Created {
  std::vector<std::string> folders;
};

// lParam carries the address of a Created that must outlive the call. Returning 0 lets the work go
// on: two levels made in one call give two entries.
int Record(LPCSTR folder, LPARAM lParam) {
  reinterpret_cast<Created*>(lParam)->folders.push_back(folder);
  return 0;
}

TEST(CreateDestinationFolder, CreatesMissingFoldersAndLeavesTheCurrentFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("A"));
  std::string start = Cwd();
  struct Case {
    std::string file;
    // New folders only, outer before inner. A exists beforehand, so the first row reports A/B
    // alone. The third row reports nothing because the first has already made A/B, so the rows
    // depend on their order.
    std::vector<std::string> created;
  } cases[] = {
      {dir.File("A/B/file.txt"), {dir.File("A/B")}},
      {Backslashed(dir.File("a/C/D/file.txt")), {dir.File("A/C"), dir.File("A/C/D")}},  // 'a' finds A
      {dir.File("A/B/other.txt"), {}},
      {"file.txt", {}},
  };
  for (const Case& c : cases) {
    Created created;
    EXPECT_EQ(qelCreateDestinationFolder(c.file.c_str(), Record, reinterpret_cast<LPARAM>(&created)), 1)
        << c.file;
    EXPECT_EQ(created.folders, c.created) << c.file;
    EXPECT_EQ(Cwd(), start) << c.file;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("A/C/D")));

  // A file in the way, a drive letter, or no path: 0, and the current folder kept.
  WriteFile(dir.File("A/F"), "x");
  for (std::string bad : {dir.File("A/F/G/file.txt"), std::string("Q:\\Games\\file.txt")})
    EXPECT_EQ(qelCreateDestinationFolder(bad.c_str(), nullptr, 0), 0) << bad;
  EXPECT_EQ(qelCreateDestinationFolder(nullptr, nullptr, 0), 0);
  EXPECT_EQ(Cwd(), start);
}

TEST(CreateDestinationFolder, DriveLettersGoThroughTheDriveMap) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("drive_q"));
  // The entry is written with a small q but serves both Q: and q:. The callback gets the mapped
  // folders, so "Q:\Games" is reported as drive_q/Games.
  setenv("ZEMBRA_DRIVES", ("q=fixed:" + dir.File("drive_q")).c_str(), 1);
  std::string start = Cwd();
  Created created;
  EXPECT_EQ(qelCreateDestinationFolder("Q:\\Games\\Saves\\game1.sav", Record, reinterpret_cast<LPARAM>(&created)), 1);
  EXPECT_EQ(created.folders, (std::vector<std::string>{dir.File("drive_q/Games"), dir.File("drive_q/Games/Saves")}));
  EXPECT_EQ(Cwd(), start);
  // Here the last part, More, is a folder to make, whereas qelCreateDestinationFolder takes the
  // last part as a file name and leaves it out. The empty base, unlike a null one, also brings the
  // process back to the folder it started in.
  EXPECT_EQ(qelMultipleMkdir("q:/Games/More", "", nullptr, 0), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("drive_q/Games/More")));

  // A letter the map does not hold fails, with the reason in the log.
  EXPECT_EQ(qelCreateDestinationFolder("R:\\Games\\file.txt", nullptr, 0), 0);
  EXPECT_EQ(qelMultipleMkdir("Games", "R:\\", nullptr, 0), 0);
  EXPECT_EQ(Cwd(), start);
  qelLOG('T', "test reads the log");
  EXPECT_NE(ReadFile(qelGetLogName()).find("drive R: is mapped to no folder (ZEMBRA_DRIVES)"), std::string::npos);
  // Later tests in this process would otherwise still find a drive Q:.
  unsetenv("ZEMBRA_DRIVES");
}

TEST(MultipleMkdir, WithoutABaseStaysInTheLastFolder) {
  TempDir dir;
  std::string start = Cwd();
  std::string path = dir.File("X/Y");
  EXPECT_EQ(qelMultipleMkdir(path.c_str(), nullptr, nullptr, 0), 1);
  // The system reports the current folder with symbolic links resolved, so this comparison needs a
  // temporary path that has none.
  EXPECT_EQ(Cwd(), path);
  // The relative and base cases below compare against start, so the test stops if it can't get
  // back there.
  ASSERT_EQ(chdir(start.c_str()), 0);

  // Relative to a base, which is left again.
  Created created;
  EXPECT_EQ(qelMultipleMkdir("Z", dir.File("X").c_str(), Record, reinterpret_cast<LPARAM>(&created)), 1);
  EXPECT_EQ(created.folders, std::vector<std::string>{dir.File("X/Z")});
  EXPECT_EQ(Cwd(), start);
  EXPECT_EQ(qelMultipleMkdir("", nullptr, nullptr, 0), 1);
  EXPECT_EQ(qelMultipleMkdir(std::string(256, 'n').c_str(), "", nullptr, 0), 0);
  // A missing base is a failure; it is not created on the way.
  EXPECT_EQ(qelMultipleMkdir("Z", dir.File("missing").c_str(), nullptr, 0), 0);
  EXPECT_EQ(Cwd(), start);
}

// Points the home and configuration variables into a temporary folder, so that expected paths
// don't depend on the user who runs the tests. XDG_DATA_HOME starts out unset, which makes the
// default below HOME apply until a test sets it.
class SystemFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* v = std::getenv(var);
      m_saved.push_back({var, v ? v : ""});
    }
    setenv("HOME", m_dir.File("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_dir.File("config").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    for (const auto& [var, value] : m_saved) {
      // An empty saved value stands for "was not set", so a variable that was set but empty comes
      // back unset.
      if (value.empty())
        unsetenv(var.c_str());
      else
        setenv(var.c_str(), value.c_str(), 1);
    }
  }
  std::string Folder(int kind) {
    char buf[MAX_PATH];
    // The filler makes a result that was reported as success but never written show up as '#'
    // characters in the comparison.
    std::memset(buf, '#', sizeof buf);
    return qelGetSystemFolder(kind, buf) ? std::string(buf) : std::string("<none>");
  }

  TempDir m_dir;
  std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(SystemFolder, MapsKindsToTheFoldersOfThisSystem) {
  std::filesystem::create_directories(m_dir.File("config"));
  // Kind 5 must come out with $HOME replaced by the home folder, and kind 14 without its closing
  // slash: "/srv/templates/" gives "/srv/templates".
  WriteFile(m_dir.File("config/user-dirs.dirs"),
            "# written by the desktop\n"
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "XDG_TEMPLATES_DIR=\"/srv/templates/\"\n"
            "XDG_DOCUMENTS_DIR=relative/not/taken\n");
  std::string home = m_dir.File("home");
  struct Case {
    int kind;
    std::string expected;
  } cases[] = {
      {1, plat::TempFolder()},
      {2, "/usr/share"},
      {3, "/opt"},
      {5, home + "/Schreibtisch"},
      {8, home},
      {9, home + "/.local/share/applications"},
      {12, home + "/.local/share/applications"},
      {13, m_dir.File("config/autostart")},
      {14, "/srv/templates"},
      {15, home + "/.local/share"},
      {17, home + "/.local/share/fonts"},
  };
  for (const Case& c : cases) EXPECT_EQ(Folder(c.kind), c.expected) << c.kind;
  for (int kind : {0, 4, 6, 7, 10, 11, 16, 18, -1}) EXPECT_EQ(Folder(kind), "<none>") << kind;
  EXPECT_EQ(qelGetSystemFolder(1, nullptr), 0);

  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(Folder(15), "/data");
  ::unlink(m_dir.File("config/user-dirs.dirs").c_str());
  // With the settings file gone, the same kind falls back to the default name at once, so nothing
  // read by the earlier calls may be kept.
  EXPECT_EQ(Folder(5), home + "/Desktop");
}

TEST(CreateLink, WritesADesktopEntry) {
  TempDir dir;
  std::string link = dir.File("menu/Zembra Game.LNK");
  ASSERT_EQ(qelCreateLink(link.c_str(), "/opt/zembra game/zembra", "-level 3 \"two words\" 100% $HOME",
                          "C:\\Games\\Zembra"),
            1);
  EXPECT_FALSE(std::filesystem::exists(link));
  // A percent sign starts a field code in an Exec line, so 100% is written as 100%%. The dollar
  // sign is escaped at two levels: the file holds "\\$HOME", which the string rules read as
  // "\$HOME" and the quoting rules then as a plain $HOME. The menu folder is made on the way, and
  // the ending .LNK is replaced, not kept before .desktop.
  EXPECT_EQ(ReadFile(dir.File("menu/Zembra Game.desktop")),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Zembra Game\n"
            "Exec=\"/opt/zembra game/zembra\" -level 3 \"two words\" 100%% \"\\\\$HOME\"\n"
            "Path=C:/Games/Zembra\n"
            "Terminal=false\n");

  std::string plain = dir.File("start.desktop");
  ASSERT_EQ(qelCreateLink(plain.c_str(), "/bin/true", nullptr, nullptr), 1);
  // The line breaks on both sides prove that the null arguments added nothing after the program,
  // not even a space.
  EXPECT_NE(ReadFile(plain).find("\nExec=/bin/true\n"), std::string::npos);
  EXPECT_EQ(ReadFile(plain).find("Path="), std::string::npos);

  EXPECT_EQ(qelCreateLink(nullptr, "/bin/true", "", ""), 0);
  EXPECT_EQ(qelCreateLink(plain.c_str(), "", "", ""), 0);
  // The file name alone is 268 characters long, 260 plus the ending.
  std::string tooLong = dir.Path() + "/" + std::string(260, 'l') + ".desktop";
  EXPECT_EQ(qelCreateLink(tooLong.c_str(), "/bin/true", "", ""), 0);
}

TEST(GetDirectory, NobodyToAskGivesNothing) {
  // The test environment answers boxes unattended: there is no one to choose a folder.
  EXPECT_EQ(qelGetDirectory("Choose", "/tmp"), "");
  EXPECT_EQ(qelGetDirectory(nullptr, nullptr), "");
}

}  // namespace
