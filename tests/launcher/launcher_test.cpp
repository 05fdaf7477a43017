// The launcher's logic without a window: "launch.ini", the registry key, the
// slider's positions and the start of the chosen program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "launch_settings.h"
#include "launcher_logic.h"
#include "platform/png.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "test_support.h"

namespace {

// An object at namespace scope is built before main() runs, so the environment it sets up is in
// place before the first test reads the registry or starts a program.
testing_support::PrivateEnvironment g_env("ok");

using launcher::GameKey;
using launcher::Launcher;
using launcher::StartResult;

// The text ends without a newline, so a test that appends one covers both endings. "ExeLeft" names
// a program in a subfolder and "TrackBarLabelRight" has a second '=', which lets one text check
// path joining and value splitting as well.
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
  // Clearing on both ends makes a test independent of what ran before it. The destructor also runs
  // when an ASSERT leaves the test early, so a failed test hands no values to the next one.
  Registry() { Clear(); }
  ~Registry() { Clear(); }
  // Removes both values and then the key. If the key does not exist the open fails, the values are
  // skipped, and the result of the final delete is ignored, so calling this on an empty registry
  // is fine.
  static void Clear() {
    HKEY key = nullptr;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, GameKey::kPath, win::KEY_ALL_ACCESS, &key) == win::ERROR_SUCCESS) {
      win::RegDeleteValue(key, "InstallDir");
      win::RegDeleteValue(key, "ExeStart");
      // The handle is closed before the key is deleted by its path, so no open handle is left on a
      // deleted key.
      win::RegCloseKey(key);
    }
    win::RegDeleteKey(win::HKEY_CURRENT_USER, GameKey::kPath);
  }
  // A null argument means "do not write this value"; it does not remove one that is already
  // stored. RegCreateKeyEx opens an existing key, so a second call adds to or overwrites what the
  // first one left. The ASSERT returns from this helper, not from the test that called it.
  static void Key(const char* installDir, const DWORD* exeStart) {
    HKEY key = nullptr;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, GameKey::kPath, win::KEY_ALL_ACCESS, &key, nullptr),
              win::ERROR_SUCCESS);
    // The size counts the terminating zero, as REG_SZ data does: "inst" is written with 5 bytes.
    if (installDir)
      win::RegSetValueEx(key, "InstallDir", win::REG_SZ, reinterpret_cast<const BYTE*>(installDir),
                         static_cast<DWORD>(std::string(installDir).size() + 1));
    if (exeStart)
      win::RegSetValueEx(key, "ExeStart", win::REG_DWORD, reinterpret_cast<const BYTE*>(exeStart), 4);
    win::RegCloseKey(key);
  }
  // Gives no value both when the key is missing and when the key is there without "ExeStart".
  // Tests compare the optional directly with a number, so a missing value fails the comparison
  // instead of being dereferenced.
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

// The name is fixed because the launcher program looks for "launch.ini" in its current folder.
// Returning the full path lets a test write the file and pass it to ReadSettings in one
// expression.
std::string WriteIni(const testing_support::TempDir& dir, const std::string& text) {
  const std::string path = dir.File("launch.ini");
  testing_support::WriteFile(path, text);
  return path;
}

TEST(LaunchIni, LineEndsOfEveryKindReadTheSame) {
  const std::string lf = kIni;
  std::string crlf, cr;
  for (char c : lf) {
    // Each '\n' becomes two characters here and a single '\r' in the next statement, so the three
    // texts differ in nothing but their line ends.
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  // The folder ends in a separator because the program names are put straight behind it:
  // "/games/zembra/" and "bin/zembra_d" give "/games/zembra/bin/zembra_d".
  const std::optional<std::string> folder = "/games/zembra/";
  // The first three texts stop right after "ExeRight=zembra"; the fourth ends that line, and the
  // fifth adds a blank line after it. None of this may change the last value or add anything to
  // it.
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

// The text is built so that each piece breaks one rule: "ExeCenterFast" merely starts with a known
// key, " ExeRight" has a space before it, "ExeLeft" comes twice with a blank line between, and
// "nonsense" has no '='.
TEST(LaunchIni, KeysMatchWholeAtTheLineStartAndTheLastOneWins) {
  const std::optional<std::string> folder = "/g/";
  launcher::LaunchIni ini = launcher::ParseLaunchIni(
      "ExeCenterFast=x\n ExeRight=y\nQuitButtonLabel=\nExeLeft=a\r\n\r\nExeLeft=b\nnonsense\n", folder);
  EXPECT_FALSE(ini.exe[1]);
  EXPECT_FALSE(ini.exe[2]);
  // An empty value differs from a missing key: "QuitButtonLabel=" gives an empty string, while the
  // start label, whose key is not in the text, has no value at all.
  EXPECT_EQ(ini.quitLabel, "");
  EXPECT_FALSE(ini.startLabel);
  EXPECT_EQ(ini.exe[0], "/g/b");
  // Without the registry key, no program paths.
  EXPECT_FALSE(launcher::ParseLaunchIni(kIni, std::nullopt).exe[0]);
  // Labels do not depend on the installation folder, so they are still read when there is none.
  EXPECT_EQ(launcher::ParseLaunchIni(kIni, std::nullopt).startLabel, "Start now");

  // The split is at the first '=': "a=b=c" gives "b=c". With nothing after the '=' the result is
  // an empty string, and without any '=' there is no result.
  EXPECT_EQ(launcher::FindValueAfterEquals("a=b=c", '='), "b=c");
  EXPECT_EQ(launcher::FindValueAfterEquals("key=", '='), "");
  EXPECT_FALSE(launcher::FindValueAfterEquals("key", '='));
}

TEST(LauncherSlider, StoredPositionsAreClamped) {
  const struct {
    DWORD stored;
    int shown;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {0xFFFFFFFFu, 0}, {0x80000000u, 0}};
  // Values above 2 come out as 2, but those with the top bit set come out as 0, as negative
  // numbers would: 0xFFFFFFFF is -1 when read as a signed 32-bit number. The stored value is
  // printed to tell which case failed.
  for (const auto& c : cases) EXPECT_EQ(launcher::ClampPosition(c.stored), c.shown) << c.stored;
}

TEST(Launcher, WithoutTheKeyNothingStartsAndNothingIsStored) {
  Registry registry;
  testing_support::TempDir dir;
  Launcher app;
  // Reading succeeds although the key is missing: the ini file alone decides the result. What the
  // missing key takes away is the installation folder, and with it the program paths.
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, kIni)));
  EXPECT_FALSE(app.InstallDir());
  // With no stored position the slider starts at 2, the right stop.
  EXPECT_EQ(app.StartPosition(), 2);
  EXPECT_FALSE(app.Settings().exe[0]);
  std::string error;
  bool spawned = false;
  // The assignment is also the return value, so a call would both set the flag and report a
  // successful start.
  auto spawn = [&](const std::string&, const std::string&, std::string&) { return spawned = true; };
  // kNotTried is kept apart from kFailed: without an installation folder no start is attempted,
  // and that is not the same as a start that went wrong.
  EXPECT_EQ(app.Start(1, error, spawn), StartResult::kNotTried);
  app.Quit(0);
  EXPECT_FALSE(spawned);
  EXPECT_FALSE(Registry::ExeStart());  // the key is not created either
}

TEST(Launcher, MissingIniIsReported) {
  Registry registry;
  testing_support::TempDir dir;
  Launcher app;
  // The temporary folder is new and nothing was written to it, so the path names a file that does
  // not exist.
  EXPECT_FALSE(app.ReadSettings(dir.File("launch.ini")));
}

TEST(Launcher, StartStoresThePositionAndStartsItsProgramInTheInstallFolder) {
  Registry registry;
  testing_support::TempDir dir;
  const DWORD seven = 7;
  // The same steps run for a folder with and without a separator at its end; both must lead to the
  // same paths.
  for (const std::string& installDir : {dir.Path(), dir.Path() + "/"}) {
    SCOPED_TRACE(installDir);
    // 7 lies beyond the last stop, so the later checks can tell a clamped position from one passed
    // through unchanged.
    Registry::Key(installDir.c_str(), &seven);
    Launcher app;
    ASSERT_TRUE(app.ReadSettings(WriteIni(dir, kIni)));
    ASSERT_TRUE(app.InstallDir());
    EXPECT_EQ(*app.InstallDir(), dir.Path() + "/");  // one separator at the end, never two
    EXPECT_EQ(app.StartPosition(), 2);
    std::string program, folder, error;
    // Stands in for the real process start: it records what the launcher would run and where, and
    // its true result is what Start reports as kStarted.
    auto spawn = [&](const std::string& p, const std::string& f, std::string&) {
      program = p, folder = f;
      return true;
    };
    // Position 2 selects "ExeRight=zembra". Starting also writes the position back, so the stored
    // 7 is replaced by 2.
    EXPECT_EQ(app.Start(app.StartPosition(), error, spawn), StartResult::kStarted);
    EXPECT_EQ(program, dir.Path() + "/zembra");
    EXPECT_EQ(folder, dir.Path() + "/");
    EXPECT_EQ(Registry::ExeStart(), 2u);
    // The same Launcher can start again from another position. Position 0 selects
    // "ExeLeft=bin/zembra_d", and the registry follows with 0.
    EXPECT_EQ(app.Start(0, error, spawn), StartResult::kStarted);
    EXPECT_EQ(program, dir.Path() + "/bin/zembra_d");
    EXPECT_EQ(Registry::ExeStart(), 0u);
    // Quit stores the position it is given without starting a program.
    app.Quit(1);
    EXPECT_EQ(Registry::ExeStart(), 1u);
    Registry::Key(nullptr, &seven);
  }
}

TEST(Launcher, AKeyWithoutInstallDirUsesTheLaunchersOwnFolder) {
  Registry registry;
  const DWORD one = 1;
  // The key exists but has no "InstallDir". This differs from a missing key: there is still an
  // installation folder, only it does not come from the registry.
  Registry::Key(nullptr, &one);
  testing_support::TempDir dir;
  Launcher app;
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, kIni)));
  ASSERT_TRUE(app.InstallDir());
  EXPECT_FALSE(app.InstallDirFromRegistry());
  EXPECT_EQ(*app.InstallDir(), plat::ProgramFolder());
  // The program name is appended without a separator, so ProgramFolder() has to end in one.
  EXPECT_EQ(app.Settings().exe[1], plat::ProgramFolder() + "zembra_r");
  EXPECT_EQ(app.StartPosition(), 1);
}

TEST(Launcher, ARelativeInstallFolderIsTakenFromTheLaunchersFolder) {
  Registry registry;
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.File("inst/bin"));
  std::filesystem::copy_file(testing_support::BinPath("launch_probe"), dir.File("inst/bin/probe"));
  // No "ExeStart" is written, since the test passes the position to Start itself.
  Registry::Key("inst", nullptr);
  WriteIni(dir, "ExeLeft=bin/probe\n");
  const auto previous = std::filesystem::current_path();
  // The relative "inst" must be resolved while settings are read, when the temporary folder is
  // current. The test changes back before it asks for the folder, so a path resolved later would
  // point elsewhere.
  std::filesystem::current_path(dir.Path());
  Launcher app;
  const bool read = app.ReadSettings("launch.ini");
  // The current folder belongs to the whole process. It is restored before the ASSERT, which could
  // otherwise return and leave the following tests in a folder that is about to be removed.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(read);
  EXPECT_EQ(app.InstallDir(), dir.Path() + "/inst/");
  std::string error;
  // Without a spawn argument Start launches a real process, here the copied probe, which writes
  // "started.txt" into the folder it runs in.
  ASSERT_EQ(app.Start(0, error), StartResult::kStarted) << error;
  const std::string note = dir.File("inst/started.txt");
  // The probe runs on its own, so its file may appear late. This polls 200 times with 25 ms
  // between, about 5 seconds, until the first line is complete; if it never is, the comparison
  // below fails.
  for (int i = 0; i < 200 && testing_support::ReadFile(note).find('\n') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The first line alone is compared, as the poll guarantees no more than that. The expected path
  // is made canonical because the system reports a current folder with symbolic links resolved.
  EXPECT_EQ(testing_support::ReadFile(note).substr(0, testing_support::ReadFile(note).find('\n')),
            std::filesystem::canonical(dir.File("inst")).string());
}

TEST(LaunchIni, TextThatIsNoUtf8IsReadAsLatin1) {
  // A lone E9 followed by 'm' is not valid UTF-8, so each byte is taken as a Latin-1 character: E9
  // is U+00E9, which UTF-8 writes as C3 A9.
  EXPECT_EQ(launcher::TextAsUtf8("D\xe9marrer"), "D\xc3\xa9marrer");
  EXPECT_EQ(launcher::TextAsUtf8("D\xc3\xa9marrer"), "D\xc3\xa9marrer");  // already UTF-8
  EXPECT_EQ(launcher::TextAsUtf8("plain"), "plain");
  // Overlong forms and cut sequences are no UTF-8.
  EXPECT_EQ(launcher::TextAsUtf8("\xc0\xaf"), "\xc3\x80\xc2\xaf");
  // The C3 would start a two-byte sequence, but the text ends there. It is therefore read as the
  // character U+00C3 and becomes C3 83, while the 'a' stays.
  EXPECT_EQ(launcher::TextAsUtf8("a\xc3"), "a\xc3\x83");
}

TEST(Launcher, ThePositionWithoutAProgramFailsToStart) {
  Registry registry;
  testing_support::TempDir dir;
  Registry::Key(dir.Path().c_str(), nullptr);
  Launcher app;
  ASSERT_TRUE(app.ReadSettings(WriteIni(dir, "ExeRight=zembra\n")));
  std::string error;
  // This spawn would succeed, so the failure at position 0 must come from the missing "ExeLeft"
  // entry. There is an installation folder here, which makes the result kFailed and not kNotTried.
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
  // A program that does not exist is reported by Start itself, with its name in the message. The
  // same Launcher must still be able to start another program afterwards.
  EXPECT_EQ(app.Start(2, error), StartResult::kFailed);
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  ASSERT_EQ(app.Start(1, error), StartResult::kStarted) << error;
  const std::string note = dir.File("started.txt");
  for (int i = 0; i < 200 && testing_support::ReadFile(note).find('\n', 0) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The poll ends at the first line end, but the probe writes a second line with its argument
  // count. The extra pause gives that line time to arrive, since the whole file is compared next.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The 1 is the probe's argc, which counts the program's own name, so it means that no arguments
  // were passed.
  EXPECT_EQ(testing_support::ReadFile(note),
            std::filesystem::canonical(dir.Path()).string() + "\n1\n");
}

TEST(LaunchProgram, EndsWithAnErrorWithoutItsIniOrWithoutADisplay) {
  Registry registry;
  testing_support::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  testing_support::RunResult noIni = testing_support::RunProgram("launch", {}, {{"ZEMBRA_MSGBOX", "ok"}});
  // Written between the two runs: the first needs the file to be absent, and the second needs it
  // present to get as far as the display.
  WriteIni(dir, kIni);
  // Both variables are emptied, so neither an X11 nor a Wayland display of the machine running the
  // tests can be found.
  testing_support::RunResult noDisplay =
      testing_support::RunProgram("launch", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  std::filesystem::current_path(previous);
  EXPECT_EQ(noIni.exitCode, 1);
  EXPECT_NE(noIni.output.find("Could not open launch.ini!"), std::string::npos) << noIni.output;
  EXPECT_NE(noDisplay.exitCode, 0);
  EXPECT_NE(noDisplay.output.find("needs a display"), std::string::npos) << noDisplay.output;
}

TEST(LaunchWindow, OpensUnderAVirtualDisplayAndActsOnItsButtons) {
  Registry registry;
  testing_support::TempDir dir;
  std::filesystem::copy_file(testing_support::BinPath("launch_probe"), dir.File("probe"));
  // "ExeRight" is the one program given, so Start can work only from position 2.
  WriteIni(dir, "StartButtonLabel=Start\nQuitButtonLabel=Quit\nTrackBarLabelRight=Fast\nExeRight=probe\n");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // Runs the real launcher under its own virtual X server; "-a" picks a free display number.
  // ZEMBRA_LAUNCH_PRESS tells the launcher which action to take, so no mouse or keyboard input is
  // needed.
  auto run = [](const char* press) {
    return testing_support::RunProgram("/usr/bin/xvfb-run", {"-a", testing_support::BinPath("launch")},
                                       // GTK keeps what it allocates until the process ends.
                                       {{"ZEMBRA_LAUNCH_PRESS", press}, {"LSAN_OPTIONS", "detect_leaks=0"}});
  };
  // Escape stores nothing; Quit stores the slider's position (a stored 7 shows as 2).
  const DWORD seven = 7;
  Registry::Key(dir.Path().c_str(), &seven);
  // The order matters, as the runs share one registry. Escape must see the 7 before Quit replaces
  // it with 2, and Start then uses that 2. Each value is read right after its run, before the next
  // run can change it.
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

namespace {

// A screen of the size below, and the launcher centred on it.
constexpr int kScreenW = 800, kScreenH = 600;
// With a window of 300 x 212 the corner is at (800 - 300) / 2 = 250 and (600 - 212) / 2 = 194.
constexpr int kWindowX = (kScreenW - 300) / 2, kWindowY = (kScreenH - 212) / 2;

struct Screenshot {
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  // Takes window coordinates, adds the window's corner and drops the top byte of the pixel. At(0,
  // 0) reads index 194 * 800 + 250 = 155450. There is no range check, so the image must be loaded
  // and the point must lie on the screen.
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>((kWindowY + y) * width + kWindowX + x)] & 0xFFFFFF; }
  // Pixels of the window's rectangle darker than `below` in every channel: text. 0xB0 finds
  // any text on the light controls; 0x60 only text drawn dark, as an enabled control's is.
  int InkPixels(int left, int top, int right, int bottom, std::uint32_t below = 0xB0) const {
    int n = 0;
    // Right and bottom are exclusive, so neighbouring rectangles can share an edge without
    // counting a pixel twice.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const std::uint32_t c = At(x, y);
        // A pixel counts only if red, green and blue are each below the limit. The thumb's colour
        // 2E5CB8 is not ink even at the default limit, because its blue B8 is not below B0.
        n += ((c >> 16 & 0xFF) < below && (c >> 8 & 0xFF) < below && (c & 0xFF) < below) ? 1 : 0;
      }
    return n;
  }
};

}  // namespace

// Under a virtual display: the slider's thumb is drawn and moves to a clicked stop, the
// buttons' texts are drawn dark (as enabled buttons'), Return and keypad Enter do nothing,
// a click on Start starts the chosen program from a relative installation folder, and
// labels written in Latin-1 are shown.
TEST(LaunchWindow, TheSliderIsDrawnAndClickedEnterDoesNothingAndStartStarts) {
  Registry registry;
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.File("inst"));
  std::filesystem::copy_file(testing_support::BinPath("launch_probe"), dir.File("inst/probe"));
  WriteIni(dir, "StartButtonLabel=D\xe9marrer\r\nQuitButtonLabel=Quitter\r\nTrackBarLabelLeft=V\xe9rifi\xe9\r\n"
                "TrackBarLabelCenter=Normal\r\nTrackBarLabelRight=Rapide\r\nExeLeft=probe\r\nExeCenter=probe\r\n");
  // With no "ExeStart" the slider opens at the right stop, which is where the first screenshot
  // expects the thumb.
  Registry::Key("inst", nullptr);
  const int thumbY = 163 + 8, leftStopX = 183 + 7, centreStopX = 183 + 7 + 46, rightStopX = 183 + 7 + 93;
  const int startX = 182 + 55, startY = 50 + 15;
  // Turns window coordinates into the screen coordinates that xdotool and the pixel query need:
  // the left stop (190, 171) becomes "440 365".
  auto at = [](int x, int y) { return std::to_string(kWindowX + x) + " " + std::to_string(kWindowY + y); };
  // Waits until the screenshot FILE shows the thumb at the stop x.
  auto waitForThumb = [&](const char* file, int x) {
    // Takes a new screenshot on each round, up to 100 rounds with 0.2 s between them, and leaves
    // the last one in the file. If the thumb never gets there the script goes on, and the pixel
    // checks on that file fail.
    return std::string("for i in $(seq 100); do import -window root ") + file + "; [ \"$(thumb_at " + file + " " +
           at(x, thumbY) + ")\" = 2E5CB8 ] && break; sleep 0.2; done\n";
  };
  // The script starts the launcher in the background, drives it with xdotool and ends with "wait",
  // which keeps the virtual display up until the launcher has ended. "$1" is the launcher's path;
  // the other names are relative to the temporary folder.
  testing_support::WriteFile(
      dir.File("run.sh"),
      // A launcher that never ends is stopped, so that the test fails instead of hanging.
      "timeout 90 \"$1\" > launch.log 2>&1 &\n"
      "for i in $(seq 600); do xdotool search --name '^Zembra$' >/dev/null 2>&1 && break; sleep 0.1; done\n"
      "thumb_at() { convert \"$1\" -format \"%[hex:u.p{$2,$3}]\" info: | cut -c1-6; }\n"
      // A loaded machine maps the window well before it paints it: wait for the thumb.
      + waitForThumb("before.png", rightStopX) + "xdotool mousemove " + at(leftStopX, thumbY) + " click 1\n" +
      waitForThumb("after.png", leftStopX) +
      // The keys go first; the click after them shows, once its thumb moves, that the
      // window has taken them.
      "xdotool key Return\nxdotool key KP_Enter\n"
      "xdotool mousemove " + at(centreStopX, thumbY) + " click 1\n" + waitForThumb("entered.png", centreStopX) +
      "sleep 0.5\n"
      "[ -e inst/started.txt ] && echo started > after_enter.txt\n"
      "xdotool search --name '^Zembra$' >/dev/null 2>&1 && echo shown >> after_enter.txt\n"
      "xdotool mousemove " + at(startX, startY) + " click 1\n"
      "wait\n");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // The screen must have the size from which the window's corner was computed, or the clicks and
  // pixel reads would miss the window.
  const std::string screen = "-screen 0 " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
  testing_support::RunResult run = testing_support::RunProgram(
      "/usr/bin/xvfb-run", {"-a", "-s", screen, "sh", "run.sh", testing_support::BinPath("launch")},
      {{"LSAN_OPTIONS", "detect_leaks=0"}});
  std::filesystem::current_path(previous);
  ASSERT_EQ(run.exitCode, 0) << run.output << testing_support::ReadFile(dir.File("launch.log"));

  Screenshot before, after, entered;
  ASSERT_TRUE(plat::LoadPng(dir.File("before.png"), before.pixels, before.width, before.height)) << run.output;
  ASSERT_TRUE(plat::LoadPng(dir.File("after.png"), after.pixels, after.width, after.height));
  ASSERT_TRUE(plat::LoadPng(dir.File("entered.png"), entered.pixels, entered.width, entered.height));
  // At() adds offsets worked out for this width, so the pixel checks mean something only if the
  // screenshot has it.
  ASSERT_EQ(before.width, kScreenW);
  const std::uint32_t thumb = 0x2E5CB8;
  EXPECT_EQ(before.At(rightStopX, thumbY), thumb);  // no "ExeStart": the right stop
  EXPECT_NE(before.At(leftStopX, thumbY), thumb);
  EXPECT_EQ(after.At(leftStopX, thumbY), thumb);
  EXPECT_NE(after.At(rightStopX, thumbY), thumb);
  EXPECT_EQ(entered.At(centreStopX, thumbY), thumb);
  // The texts show: each button's, drawn dark as an enabled button's, and each label in
  // its own third.
  for (int top : {55, 105}) EXPECT_GT(before.InkPixels(190, top, 290, top + 20, 0x60), 15) << top;
  // The thirds are 36 pixels wide: 183 to 219, 219 to 255 and 255 to 291. Each must hold more than
  // 15 ink pixels of its own, so one long label cannot stand in for a missing one unless it
  // spreads into that third.
  for (int third = 0; third < 3; ++third)
    EXPECT_GT(before.InkPixels(183 + 36 * third, 148, 183 + 36 * (third + 1), 163), 15) << third;

  // Return and keypad Enter left the window up and started nothing; the click on Start did.
  EXPECT_EQ(testing_support::ReadFile(dir.File("after_enter.txt")), "shown\n");
  // The last click on the slider chose the centre stop, so Start stored 1 where there was no value
  // before.
  EXPECT_EQ(Registry::ExeStart(), 1u);
  const std::string note = dir.File("inst/started.txt");
  for (int i = 0; i < 200 && testing_support::ReadFile(note).find('\n') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_NE(testing_support::ReadFile(note).find(std::filesystem::canonical(dir.File("inst")).string()),
            std::string::npos)
      << testing_support::ReadFile(dir.File("launch.log"));
}
