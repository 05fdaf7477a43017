// The launcher's logic without a window: "launch.ini", the registry key, the
// slider's positions and the start of the chosen program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "launch_settings.h"
#include "launcher_logic.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "test_support.h"

namespace {

testing_support::PrivateEnvironment g_env("ok");

using launcher::GameKey;
using launcher::Launcher;
using launcher::StartResult;

const char kIni[] =
    "StartButtonLabel=Start now\n"
    "QuitButtonLabel=Quit\n"
    "TrackBarLabelLeft=Checked\n"
    "TrackBarLabelCenter=Normal\n"
    "TrackBarLabelRight=Fast = quick\n"
    "ExeLeft=bin/zembra_d\n"
    "ExeCenter=zembra_r\n"
    "ExeRight=zembra";

// Fresh registry contents for each test: the game's key with the given values.
struct Registry {
  Registry() { Clear(); }
  ~Registry() { Clear(); }
  static void Clear() {
    HKEY key = nullptr;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, GameKey::kPath, win::KEY_ALL_ACCESS, &key) == win::ERROR_SUCCESS) {
      win::RegDeleteValue(key, "InstallDir");
      win::RegDeleteValue(key, "ExeStart");
      win::RegCloseKey(key);
    }
    win::RegDeleteKey(win::HKEY_CURRENT_USER, GameKey::kPath);
  }
  static void Key(const char* installDir, const DWORD* exeStart) {
    HKEY key = nullptr;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, GameKey::kPath, win::KEY_ALL_ACCESS, &key, nullptr),
              win::ERROR_SUCCESS);
    if (installDir)
      win::RegSetValueEx(key, "InstallDir", win::REG_SZ, reinterpret_cast<const BYTE*>(installDir),
                         static_cast<DWORD>(std::string(installDir).size() + 1));
    if (exeStart)
      win::RegSetValueEx(key, "ExeStart", win::REG_DWORD, reinterpret_cast<const BYTE*>(exeStart), 4);
    win::RegCloseKey(key);
  }
  static std::optional<DWORD> ExeStart() {
    HKEY key = nullptr;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, GameKey::kPath, win::KEY_READ, &key) != win::ERROR_SUCCESS)
      return std::nullopt;
    DWORD value = 0, size = 4, type = 0;
    LONG rc = win::RegQueryValueEx(key, "ExeStart", &type, reinterpret_cast<BYTE*>(&value), &size);
    win::RegCloseKey(key);
    if (rc != win::ERROR_SUCCESS) return std::nullopt;
    return value;
  }
};

std::string WriteIni(const testing_support::TempDir& dir, const std::string& text) {
  const std::string path = dir.File("launch.ini");
  testing_support::WriteFile(path, text);
  return path;
}

TEST(LaunchIni, LineEndsOfEveryKindReadTheSame) {
  const std::string lf = kIni;
  std::string crlf, cr;
  for (char c : lf) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  const std::optional<std::string> folder = "/games/zembra/";
  for (const std::string& text : {lf, crlf, cr, lf + "\n", crlf + "\r\n\r\n"}) {
    launcher::LaunchIni ini = launcher::ParseLaunchIni(text, folder);
    EXPECT_EQ(ini.startLabel, "Start now");
    EXPECT_EQ(ini.quitLabel, "Quit");
    EXPECT_EQ(ini.trackLabel[0], "Checked");
    EXPECT_EQ(ini.trackLabel[1], "Normal");
    EXPECT_EQ(ini.trackLabel[2], "Fast = quick");  // nothing trimmed, later '=' kept
    EXPECT_EQ(ini.exe[0], "/games/zembra/bin/zembra_d");
    EXPECT_EQ(ini.exe[1], "/games/zembra/zembra_r");
    EXPECT_EQ(ini.exe[2], "/games/zembra/zembra");  // the last line has no line end
  }
}

TEST(LaunchIni, KeysMatchWholeAtTheLineStartAndTheLastOneWins) {
  const std::optional<std::string> folder = "/g/";
  launcher::LaunchIni ini = launcher::ParseLaunchIni(
      "ExeCenterFast=x\n ExeRight=y\nQuitButtonLabel=\nExeLeft=a\r\n\r\nExeLeft=b\nnonsense\n", folder);
  EXPECT_FALSE(ini.exe[1]);
  EXPECT_FALSE(ini.exe[2]);
  EXPECT_EQ(ini.quitLabel, "");
  EXPECT_FALSE(ini.startLabel);
  EXPECT_EQ(ini.exe[0], "/g/b");
  // Without the registry key, no program paths.
  EXPECT_FALSE(launcher::ParseLaunchIni(kIni, std::nullopt).exe[0]);
  EXPECT_EQ(launcher::ParseLaunchIni(kIni, std::nullopt).startLabel, "Start now");

  EXPECT_EQ(launcher::FindValueAfterEquals("a=b=c", '='), "b=c");
  EXPECT_EQ(launcher::FindValueAfterEquals("key=", '='), "");
  EXPECT_FALSE(launcher::FindValueAfterEquals("key", '='));
}

TEST(LauncherSlider, StoredPositionsAreClamped) {
  const struct {
    DWORD stored;
    int shown;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {0xFFFFFFFFu, 0}, {0x80000000u, 0}};
  for (const auto& c : cases) EXPECT_EQ(launcher::ClampPosition(c.stored), c.shown) << c.stored;
}

TEST(Launcher, WithoutTheKeyNothingStartsAndNothingIsStored) {
  Registry registry;
  testing_support::TempDir dir;
  Launcher app;
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, kIni)));
  EXPECT_FALSE(app.InstallDir());
  EXPECT_EQ(app.StartPosition(), 2);
  EXPECT_FALSE(app.Settings().exe[0]);
  std::string error;
  bool spawned = false;
  auto spawn = [&](const std::string&, const std::string&, std::string&) { return spawned = true; };
  EXPECT_EQ(app.Start(1, error, spawn), StartResult::kNotTried);
  app.Quit(0);
  EXPECT_FALSE(spawned);
  EXPECT_FALSE(Registry::ExeStart());  // the key is not created either
}

TEST(Launcher, MissingIniIsReported) {
  Registry registry;
  testing_support::TempDir dir;
  Launcher app;
  EXPECT_FALSE(app.ReadSettings(dir.File("launch.ini")));
}

TEST(Launcher, StartStoresThePositionAndStartsItsProgramInTheInstallFolder) {
  Registry registry;
  testing_support::TempDir dir;
  const DWORD seven = 7;
  for (const std::string& installDir : {dir.Path(), dir.Path() + "/"}) {
    SCOPED_TRACE(installDir);
    Registry::Key(installDir.c_str(), &seven);
    Launcher app;
    ASSERT_TRUE(app.ReadSettings(WriteIni(dir, kIni)));
    ASSERT_TRUE(app.InstallDir());
    EXPECT_EQ(*app.InstallDir(), dir.Path() + "/");  // one separator at the end, never two
    EXPECT_EQ(app.StartPosition(), 2);
    std::string program, folder, error;
    auto spawn = [&](const std::string& p, const std::string& f, std::string&) {
      program = p, folder = f;
      return true;
    };
    EXPECT_EQ(app.Start(app.StartPosition(), error, spawn), StartResult::kStarted);
    EXPECT_EQ(program, dir.Path() + "/zembra");
    EXPECT_EQ(folder, dir.Path() + "/");
    EXPECT_EQ(Registry::ExeStart(), 2u);
    EXPECT_EQ(app.Start(0, error, spawn), StartResult::kStarted);
    EXPECT_EQ(program, dir.Path() + "/bin/zembra_d");
    EXPECT_EQ(Registry::ExeStart(), 0u);
    app.Quit(1);
    EXPECT_EQ(Registry::ExeStart(), 1u);
    Registry::Key(nullptr, &seven);
  }
}

TEST(Launcher, AKeyWithoutInstallDirUsesTheLaunchersOwnFolder) {
  Registry registry;
  const DWORD one = 1;
  Registry::Key(nullptr, &one);
  testing_support::TempDir dir;
  Launcher app;
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, kIni)));
  ASSERT_TRUE(app.InstallDir());
  EXPECT_FALSE(app.InstallDirFromRegistry());
  EXPECT_EQ(*app.InstallDir(), plat::ProgramFolder());
  EXPECT_EQ(app.Settings().exe[1], plat::ProgramFolder() + "zembra_r");
  EXPECT_EQ(app.StartPosition(), 1);
}

TEST(Launcher, ThePositionWithoutAProgramFailsToStart) {
  Registry registry;
  testing_support::TempDir dir;
  Registry::Key(dir.Path().c_str(), nullptr);
  Launcher app;
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, "ExeRight=zembra\n")));
  std::string error;
  auto spawn = [](const std::string&, const std::string&, std::string&) { return true; };
  EXPECT_EQ(app.Start(0, error, spawn), StartResult::kFailed);
  EXPECT_FALSE(error.empty());
}

TEST(Launcher, TheChosenProgramRunsInTheInstallFolderWithNoArguments) {
  Registry registry;
  testing_support::TempDir dir;
  std::filesystem::copy_file(testing_support::BinPath("launch_probe"), dir.File("probe"));
  Registry::Key(dir.Path().c_str(), nullptr);
  Launcher app;
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, "ExeCenter=probe\nExeRight=missing\n")));
  std::string error;
  EXPECT_EQ(app.Start(2, error), StartResult::kFailed);
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  ASSERT_EQ(app.Start(1, error), StartResult::kStarted) << error;
  const std::string note = dir.File("started.txt");
  for (int i = 0; i < 200 && testing_support::ReadFile(note).find('\n', 0) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(testing_support::ReadFile(note),
            std::filesystem::canonical(dir.Path()).string() + "\n1\n");
}

TEST(LaunchProgram, EndsWithAnErrorWithoutItsIniOrWithoutADisplay) {
  Registry registry;
  testing_support::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  testing_support::RunResult noIni = testing_support::RunProgram("launch", {}, {{"ZEMBRA_MSGBOX", "ok"}});
  WriteIni(dir, kIni);
  testing_support::RunResult noDisplay =
      testing_support::RunProgram("launch", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  std::filesystem::current_path(previous);
  EXPECT_EQ(noIni.exitCode, 1);
  EXPECT_NE(noIni.output.find("Could not open launch.ini!"), std::string::npos) << noIni.output;
  EXPECT_NE(noDisplay.exitCode, 0);
  EXPECT_NE(noDisplay.output.find("needs a display"), std::string::npos) << noDisplay.output;
}

TEST(LaunchWindow, OpensUnderAVirtualDisplayAndActsOnItsButtons) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  Registry registry;
  testing_support::TempDir dir;
  std::filesystem::copy_file(testing_support::BinPath("launch_probe"), dir.File("probe"));
  WriteIni(dir, "StartButtonLabel=Start\nQuitButtonLabel=Quit\nTrackBarLabelRight=Fast\nExeRight=probe\n");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  auto run = [](const char* press) {
    return testing_support::RunProgram("/usr/bin/xvfb-run", {"-a", testing_support::BinPath("launch")},
                                       // GTK keeps what it allocates until the process ends.
                                       {{"ZEMBRA_LAUNCH_PRESS", press}, {"LSAN_OPTIONS", "detect_leaks=0"}});
  };
  // Escape stores nothing; Quit stores the slider's position (a stored 7 shows as 2).
  const DWORD seven = 7;
  Registry::Key(dir.Path().c_str(), &seven);
  testing_support::RunResult escape = run("escape");
  const std::optional<DWORD> afterEscape = Registry::ExeStart();
  testing_support::RunResult quit = run("quit");
  const std::optional<DWORD> afterQuit = Registry::ExeStart();
  testing_support::RunResult start = run("start");
  std::filesystem::current_path(previous);

  EXPECT_EQ(escape.exitCode, 0) << escape.output;
  EXPECT_EQ(afterEscape, 7u);
  EXPECT_EQ(quit.exitCode, 0) << quit.output;
  EXPECT_EQ(afterQuit, 2u);
  EXPECT_EQ(start.exitCode, 0) << start.output;
  const std::string note = dir.File("started.txt");
  for (int i = 0; i < 200 && testing_support::ReadFile(note).find('\n') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_NE(testing_support::ReadFile(note).find(std::filesystem::canonical(dir.Path()).string()), std::string::npos)
      << start.output;
}

}  // namespace
