// zsetup, run as a program on a private registry: the values an installer leaves
// are set where they are missing, and what a player set is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "korvel_Tools.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

constexpr char kGameKey[] = "Software\\Brellun\\Zembra\\Retail";

// The engine's log lives in the build tree, which outlives the library's last log
// line at unload.
struct Unattended {
  Unattended() {
    const std::string folder = std::string(ZEMBRA_TEST_BIN) + "/../test-temp/tools_zsetup";
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    setenv("ZEMBRA_TEMP", folder.c_str(), 1);
    setenv("ZEMBRA_REGISTRY", (folder + "/registry").c_str(), 1);
  }
} g_unattended;

// The registry and the user's folders are private to each test.
class Zsetup : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZEMBRA_REGISTRY", dir.File("registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
  }
  testing_support::RunResult Run(const std::vector<std::string>& args) {
    return testing_support::RunProgram("zsetup", args, {});
  }
  std::string Text(const char* name) {
    HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, kGameKey, 0);
    char buffer[1024] = "";
    DWORD size = sizeof buffer;
    const int ok = qelRegGetString(key, name, buffer, &size);
    qelRegClose(key);
    return ok ? buffer : "<missing>";
  }
  long Number(const char* name) {
    HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, kGameKey, 0);
    DWORD value = 0;
    const int ok = qelRegGetInt(key, name, &value);
    qelRegClose(key);
    return ok ? static_cast<long>(value) : -1;
  }
  testing_support::TempDir dir;
};

const struct {
  const char* name;
  long value;
} kNumbers[] = {{"Music Volume", 5}, {"FX Volume", 5}, {"Low Details", 0}, {"Left", 33},
                {"Right", 34},       {"Up", 35},       {"Down", 36},        {"Jump", 1},
                {"Punch", 3}};

TEST_F(Zsetup, FillsAnEmptyKey) {
  const testing_support::RunResult r = Run({"--install-dir", dir.File("install")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Text("InstallDir"), dir.File("install"));
  const std::string saves = dir.File("data") + "/zembra/saves";
  EXPECT_EQ(Text("SaveGamePath"), saves);
  EXPECT_TRUE(plat::FolderExists(saves));
  for (const auto& n : kNumbers) EXPECT_EQ(Number(n.name), n.value) << n.name;
}

TEST_F(Zsetup, KeepsWhatThePlayerSet) {
  HKEY key = qelRegOpenCreate(win::HKEY_CURRENT_USER, kGameKey);
  ASSERT_TRUE(key);
  qelRegSetInt(key, "Music Volume", 9);
  qelRegSetInt(key, "Low Details", 1);
  qelRegSetInt(key, "Jump", 7);
  qelRegSetString(key, "SaveGamePath", "/elsewhere/saves");
  qelRegSetString(key, "InstallDir", "/opt/zembra");
  qelRegSetString(key, "Punch", "not a number");  // even a value of another type is the player's
  qelRegClose(key);

  for (int run = 0; run < 2; ++run) {
    const testing_support::RunResult r = Run({"--install-dir", dir.File("install")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  EXPECT_EQ(Number("Music Volume"), 9);
  EXPECT_EQ(Number("Low Details"), 1);
  EXPECT_EQ(Number("Jump"), 7);
  EXPECT_EQ(Text("Punch"), "not a number");
  EXPECT_EQ(Text("SaveGamePath"), "/elsewhere/saves");
  EXPECT_EQ(Text("InstallDir"), "/opt/zembra");
  EXPECT_FALSE(plat::FolderExists(dir.File("data") + "/zembra/saves"));
  // The missing ones are filled in.
  EXPECT_EQ(Number("FX Volume"), 5);
  EXPECT_EQ(Number("Left"), 33);
  EXPECT_EQ(Number("Down"), 36);
}

TEST_F(Zsetup, WrongArgumentsChangeNothing) {
  EXPECT_EQ(Run({}).exitCode, 2);
  EXPECT_EQ(Run({"--install-dir"}).exitCode, 2);
  EXPECT_EQ(Run({"--folder", "x"}).exitCode, 2);
  EXPECT_EQ(Text("InstallDir"), "<missing>");
}

}  // namespace
