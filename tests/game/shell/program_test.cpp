// The game program as a person starts it: found volumes, a run, a clean end, one instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game_key.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "scenario.h"
#include "shell/kezo_main.h"
#include "shell/startup_config.h"
#include "test_support.h"
#include "../sample_data_with.h"

namespace {

namespace fs = std::filesystem;

using game_key::Number;
using game_key::SetNumber;

// A run of a number of ticks off screen, its volumes on the CD-ROM drive of that folder.
std::map<std::string, std::string> DriveEnv(const std::string& folder, long ticks) {
  return {{"ZEMBRA_DRIVES", "d=cdrom:" + folder},
          {"ZEMBRA_TICK_MODE", "every-read"},
          {"ZEMBRA_RUN_TICKS", std::to_string(ticks)}};
}

// A CD-ROM drive whose "Vol" folder holds the build's data volumes; the game starts in
// another folder and has to find them there.
struct Disc {
  testing_support::TempDir dir;
  Disc() { fs::create_directory_symlink(ZEMBRA_DATA_DIR, fs::path(dir.Path()) / "Vol"); }
  std::map<std::string, std::string> Env(long ticks) const {
    auto env = DriveEnv(dir.Path(), ticks);
    env["ZEMBRA_RUN_PNG"] = dir.File("last.png");
    return env;
  }
};

TEST(Program, RunsFromTheDiscUntilClosedAndWritesItsSettingsBack) {
  Disc disc;
  SetNumber("Music Volume", 12);
  SetNumber("FX Volume", 3);
  SetNumber("Low Details", 0);
  const auto result = testing_support::RunProgram("zembra_d", {}, disc.Env(60));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(fs::exists(disc.dir.File("last.png"))) << result.output;
  EXPECT_NE(result.output.find(disc.dir.File("last.png")), std::string::npos) << result.output;
  EXPECT_EQ(Number("Music Volume"), 10u);  // read held to 10, written back
  EXPECT_EQ(Number("FX Volume"), 3u);
}

// Two lines for one setting, spelt in two cases, as a player may have typed them: a run
// that leaves the setting alone keeps both, and its log says which one it used.
TEST(Program, TwoLinesForOneSettingAreKeptAndTheLogSaysWhichIsUsed) {
  Disc disc;
  const std::string file = plat::RegistryFile(), before = testing_support::ReadFile(file);
  const std::string lines = "\"Music Volume\"=dword:2\n\"music volume\"=dword:9\n";
  testing_support::WriteFile(file, std::string("zembra-registry 1\n[HKEY_CURRENT_USER\\") + kGameRegistryKey + "]\n" +
                                       lines + "\"FX Volume\"=dword:3\n\"Low Details\"=dword:0\n");
  const auto result = testing_support::RunProgram("zembra_d", {}, disc.Env(5));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(testing_support::ReadFile(file).find(lines), std::string::npos) << testing_support::ReadFile(file);
  const std::string log = testing_support::ReadFile(plat::TempFolder() + "zembra_d.log");
  EXPECT_NE(log.find("\"Music Volume\"=dword:2 and \"music volume\"=dword:9 are lines of one value"), std::string::npos)
      << log;
  EXPECT_NE(log.find("the last is used"), std::string::npos) << log;
  testing_support::WriteFile(file, before);
}

TEST(Program, WithoutASoundDeviceTheGameRunsTheSameSilent) {
  Disc dummy, none;
  auto env = dummy.Env(60);
  env["SDL_AUDIODRIVER"] = "dummy";
  const auto withSound = testing_support::RunProgram("zembra_d", {}, env);
  env = none.Env(60);
  env["SDL_AUDIODRIVER"] = "no-such-driver";
  const auto silent = testing_support::RunProgram("zembra_d", {}, env);
  EXPECT_EQ(withSound.exitCode, 0) << withSound.output;
  EXPECT_EQ(silent.exitCode, 0) << silent.output;
  // Why there is no sound is one line of the log, not the terminal's.
  EXPECT_EQ(silent.output.find("SDL"), std::string::npos) << silent.output;
  EXPECT_NE(testing_support::ReadFile(plat::TempFolder() + "zembra_d.log").find("sound is off for this run"),
            std::string::npos);
  const std::string picture = testing_support::ReadFile(dummy.dir.File("last.png"));
  EXPECT_FALSE(picture.empty());
  EXPECT_EQ(picture, testing_support::ReadFile(none.dir.File("last.png")));
}

TEST(Program, ASecondInstanceEndsAtOnce) {
  scenario::Game first;
  ASSERT_TRUE(first.Start("LA01"));
  Disc disc;
  const auto start = std::chrono::steady_clock::now();
  const auto result = testing_support::RunProgram("zembra_d", {}, disc.Env(100000));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FALSE(fs::exists(disc.dir.File("last.png")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(first.Close(), 0);
}

// A copy started while the game runs finds it and ends as always, and leaves the running
// copy's log as it was: not emptied, nothing written into it. Its own lines go to a log
// of its own.
TEST(Program, ASecondCopyLeavesTheRunningCopysLogAlone) {
  Disc disc;
  const std::string log = plat::TempFolder() + "zembra_d.log", secondLog = plat::TempFolder() + "zembra_d.2.log";
  // A log left by an earlier program would pass for the first copy's before it takes its own.
  fs::remove(log);
  fs::remove(secondLog);
  testing_support::RunningProgram first("zembra_d", {}, disc.Env(100000000));
  ASSERT_TRUE(first.Started());
  // Its window is up (another process's window is found through its lock) and its log
  // has lines on the disk.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(win::FindWindow(kMainWindowClass, kMainWindowTitle) && fs::exists(log) && fs::file_size(log) > 0) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(win::FindWindow(kMainWindowClass, kMainWindowTitle)) << first.Stop().output;
  // Held still, so that whatever changes its log from here on is the second copy's doing.
  first.Pause();
  const std::string before = testing_support::ReadFile(log);
  ASSERT_FALSE(before.empty());

  const auto second = testing_support::RunProgram("zembra_d", {}, disc.Env(100000000));
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_FALSE(fs::exists(disc.dir.File("last.png")));
  EXPECT_EQ(testing_support::ReadFile(log), before);
  EXPECT_FALSE(testing_support::ReadFile(secondLog).empty());
  first.Resume();
  first.Stop();
}

// Copies started at the same instant: the window's name is claimed before anyone looks
// for it, so exactly one plays, every time, and its slots are saved; the other ends at
// once as a second copy does.
TEST(Program, OfTwoCopiesStartedTogetherExactlyOnePlaysAndItsSlotsAreSaved) {
  Disc disc;
  const std::string temp = plat::TempFolder();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(temp + "zembra_d.log");
    fs::remove(temp + "zembra_d.2.log");
    auto envA = disc.Env(5), envB = disc.Env(5);
    envA["ZEMBRA_RUN_PNG"] = disc.dir.File("a.png");
    envB["ZEMBRA_RUN_PNG"] = disc.dir.File("b.png");
    testing_support::RunningProgram a("zembra_d", {}, envA), b("zembra_d", {}, envB);
    ASSERT_TRUE(a.Started() && b.Started());
    const auto ranA = a.Wait(), ranB = b.Wait();
    EXPECT_EQ(ranA.exitCode, 0) << ranA.output;
    EXPECT_EQ(ranB.exitCode, 0) << ranB.output;
    const bool playedA = fs::remove(disc.dir.File("a.png")), playedB = fs::remove(disc.dir.File("b.png"));
    EXPECT_NE(playedA, playedB) << ranA.output << ranB.output;
    for (const std::string& log : {temp + "zembra_d.log", temp + "zembra_d.2.log"})
      EXPECT_EQ(testing_support::ReadFile(log).find("not saved"), std::string::npos) << testing_support::ReadFile(log);
    for (const auto* ran : {&ranA, &ranB})
      EXPECT_EQ(ran->output.find("could not be saved"), std::string::npos) << ran->output;
    if (HasFailure()) break;
  }
}

// Without its data the program says once what is missing and where it looked, and ends at
// once with a non-zero code; the ini files' boxes never come. A damaged volume is named as
// such. The installation folder of the game's key is looked in when no drive holds them.
TEST(Program, WithoutItsVolumesItEndsWithOneMessageNamingThem) {
  game_key::Remove("InstallDir");
  {
    SCOPED_TRACE("no volumes anywhere");
    testing_support::TempDir empty;
    const auto start = std::chrono::steady_clock::now();
    const auto result = testing_support::RunProgram("zembra_d", {}, {{"ZEMBRA_DRIVES", "d=cdrom:" + empty.Path()}});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("data volumes zembra.vol (not found) and sec.vol (not found)"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(fs::canonical(empty.Path()).string()), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("[message box]"), result.output.rfind("[message box]")) << result.output;
    EXPECT_EQ(result.output.find("ini"), std::string::npos) << result.output;
  }
  {
    SCOPED_TRACE("a damaged zembra.vol");
    testing_support::TempDir disc;
    fs::create_directory(fs::path(disc.Path()) / "Vol");
    testing_support::WriteFile(disc.File("Vol/zembra.vol"), std::string(4000, 'x'));
    fs::copy_file(std::string(ZEMBRA_DATA_DIR) + "/sec.vol", disc.File("Vol/sec.vol"));
    const auto result = testing_support::RunProgram("zembra_d", {}, {{"ZEMBRA_DRIVES", "d=cdrom:" + disc.Path()}});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("data volume zembra.vol (damaged: it cannot be read)."), std::string::npos)
        << result.output;
  }
  {
    // The table of mounted volumes is full before zembra.vol's turn: it is sound, and the
    // message says why it is not mounted instead of calling it damaged.
    SCOPED_TRACE("63 other volumes beside it");
    testing_support::TempDir disc;
    const fs::path vol = fs::path(disc.Path()) / "Vol";
    fs::create_directory(vol);
    testing_support::WriteFile(disc.File("small.txt"), "one small item");
    const auto packed =
        testing_support::RunProgram("zvol", {"pack", disc.File("small.vol"), disc.File("small.txt")}, {});
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
    // Named to be mounted before sec.vol and zembra.vol, which come last.
    for (int i = 0; i < 63; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "a%02d.vol", i);
      fs::copy_file(disc.File("small.vol"), vol / name);
    }
    for (const char* name : {"zembra.vol", "sec.vol"})
      fs::create_symlink(fs::path(ZEMBRA_DATA_DIR) / name, vol / name);
    const auto result = testing_support::RunProgram("zembra_d", {}, {{"ZEMBRA_DRIVES", "d=cdrom:" + disc.Path()}});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(result.output.find("[message box]"), result.output.rfind("[message box]")) << result.output;
    EXPECT_NE(result.output.find("data volume zembra.vol (not mounted: 64 other volumes, the most that can be "
                                 "mounted, were mounted before it)."),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("At most 64 volumes can be mounted"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("damaged"), std::string::npos) << result.output;
  }
  {
    SCOPED_TRACE("found in the installation folder");
    Disc elsewhere;
    game_key::SetText("InstallDir", ZEMBRA_DATA_DIR);
    auto env = elsewhere.Env(20);
    env.erase("ZEMBRA_DRIVES");
    const auto result = testing_support::RunProgram("zembra_d", {}, env);
    game_key::Remove("InstallDir");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::exists(elsewhere.dir.File("last.png"))) << result.output;
  }
}

// A CD-ROM drive whose "Vol" folder holds sec.vol and a copy of zembra.vol packed afresh
// from the build's staged items with one item first, so that its chunk starts the volume
// (cut to `keep` bytes when given); Damage flips a byte of that chunk.
struct DamagedDisc {
  testing_support::TempDir dir;
  DamagedDisc(const std::string& item, std::size_t keep = 0) {
    const fs::path staged = fs::path(ZEMBRA_DATA_DIR) / ".." / "gen" / "zembra";
    fs::create_directory(fs::path(dir.Path()) / "Vol");
    std::string first = (staged / item).string();
    if (keep) {
      first = dir.File(item);
      testing_support::WriteFile(first, testing_support::ReadFile((staged / item).string()).substr(0, keep));
    }
    std::vector<std::string> args = {"pack", Volume(), first};
    std::vector<std::string> rest;
    for (const auto& entry : fs::directory_iterator(staged))
      if (entry.path().filename() != item) rest.push_back(entry.path().string());
    std::sort(rest.begin(), rest.end());
    args.insert(args.end(), rest.begin(), rest.end());
    const auto packed = testing_support::RunProgram("zvol", args, {});
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
    fs::copy_file(std::string(ZEMBRA_DATA_DIR) + "/sec.vol", dir.File("Vol/sec.vol"));
    m_packed = testing_support::ReadFile(Volume());
  }
  std::string Volume() const { return dir.File("Vol/zembra.vol"); }
  // The volume as packed with the byte at `at` flipped (none for npos).
  void Damage(std::size_t at) {
    std::string bytes = m_packed;
    if (at != std::string::npos) bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    testing_support::WriteFile(Volume(), bytes);
  }
  testing_support::RunResult Run() const {
    return testing_support::RunProgram("zembra_d", {}, DriveEnv(dir.Path(), 20));
  }

 private:
  std::string m_packed;
};

int Boxes(const std::string& output) {
  int n = 0;
  for (std::size_t at = output.find("[message box]"); at != std::string::npos; at = output.find("[message box]", at + 1))
    ++n;
  return n;
}

constexpr std::size_t kId = 0, kSize = 8, kData = 17;  // the chunk header is 12 bytes

// A damaged item of zembra.vol (its chunk's id, its size or a byte of its data) is one
// message naming the item and the volume. Without the hero's or the map's ini file, without
// its main map or without the mouse cursor, the game cannot go on and ends with exit code 1,
// as without its volumes; without the intro's list it goes on without the intro. An item in
// the volume is never said to be missing.
TEST(Program, ADamagedItemIsOneMessageNamingItAndItsVolume) {
  const std::string logFile = plat::TempFolder() + "zembra_d.log";
  const struct {
    const char* item;
    std::vector<std::size_t> damages;
    std::size_t keep;  // bytes kept of the item (0: all)
    int exitCode;
    const char* said;
  } cases[] = {
      {"Kezo.ini", {kId, kSize, kData}, 0, 1, "Zembra cannot start: its data item Kezo.ini is damaged in the volume "},
      {"Mapa.ini", {kId, kSize, kData}, 0, 1, "Zembra cannot start: its data item Mapa.ini is damaged in the volume "},
      {"Intro.ini", {kId, kData}, 0, 0, "the ini file 'Intro.ini': the item is damaged in the volume "},
      {"MAPMAIN.lvl", {std::string::npos}, 1000, 1,
       "Zembra cannot start: its main map MAPMAIN (the data item MAPMAIN.lvl) is damaged in the volume "},
      {"sprKursorMyszy.spr", {kId, kData}, 0, 1,
       "Zembra cannot start: its data item sprKursorMyszy.spr is damaged in the volume "},
  };
  for (const auto& c : cases) {
    DamagedDisc disc(c.item, c.keep);
    for (std::size_t at : c.damages) {
      SCOPED_TRACE(std::string(c.item) + ", byte " + std::to_string(at));
      disc.Damage(at);
      fs::remove(logFile);
      const auto result = disc.Run();
      EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
      EXPECT_EQ(Boxes(result.output), 1) << result.output;
      EXPECT_NE(result.output.find(std::string(c.said) + fs::canonical(disc.Volume()).string()), std::string::npos)
          << result.output;
      EXPECT_EQ(result.output.find("not found"), std::string::npos) << result.output;
      EXPECT_EQ(testing_support::ReadFile(logFile).find("file not found: " + std::string(c.item)), std::string::npos);
      if (c.exitCode == 0) {
        // The texts of the reader's box stay.
        EXPECT_TRUE(result.output.find("An error occured when accesing file for reading !") != std::string::npos ||
                    result.output.find("File read error occured !") != std::string::npos)
            << result.output;
      }
    }
  }
}

// A damaged sprite of the map, the menu, the hero or the font, like a damaged main map,
// leaves the player no game to see: one message naming it and its volume, and exit code 1.
// A damaged sprite of the level objects is one log line, and the game goes on. None is said
// to be missing. The damaged item comes in a volume mounted after the sample data's, whose
// item it replaces.
TEST(Program, ADamagedSpriteTheGameCannotGoOnWithoutEndsIt) {
  const std::string logFile = plat::TempFolder() + "zembra_d.log";
  // A damaged chunk id keeps the item from opening, a damaged byte of its data from reading.
  const struct {
    const char* item;
    std::size_t damage;
    bool needed;
  } cases[] = {{"PLAMA.spr", kId, true},        {"sprBiegLOnTheMap.spr", kData, true},
               {"sprMenuMain.spr", kId, true},  {"sprKucanieL.spr", kData, true},
               {"sprKezoFonts.spr", kId, true}, {"MAPMAIN.lvl", kData, true},
               {"sprChestEmpty.spr", kId, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const sample_data::DataWith data({{c.item, sample_data::Staged(c.item)}});
    const std::string volume = fs::canonical(data.Damage(c.damage)).string();
    testing_support::TempDir disc;
    fs::create_directory_symlink(data.Folder(), fs::path(disc.Path()) / "Vol");
    fs::remove(logFile);
    const auto result = testing_support::RunProgram("zembra_d", {}, DriveEnv(disc.Path(), 20));
    const std::string log = testing_support::ReadFile(logFile);
    const std::string said = std::string(c.item) + " is damaged in the volume " + volume;
    EXPECT_EQ(log.find("file not found: " + std::string(c.item)), std::string::npos) << log;
    if (c.needed) {
      EXPECT_EQ(result.exitCode, 1) << result.output;
      EXPECT_EQ(Boxes(result.output), 1) << result.output;
      const std::string what = std::string(c.item) == "MAPMAIN.lvl" ? "its main map MAPMAIN (the data item MAPMAIN.lvl)"
                                                                    : "its data item " + std::string(c.item);
      EXPECT_NE(result.output.find("Zembra cannot start: " + what + " is damaged in the volume " + volume +
                                   " (it cannot be read)."),
                std::string::npos)
          << result.output;
    } else {
      EXPECT_EQ(result.exitCode, 0) << result.output;
      EXPECT_EQ(Boxes(result.output), 0) << result.output;
      ASSERT_NE(log.find(said), std::string::npos) << log;
      EXPECT_EQ(log.find(said), log.rfind(said)) << log;  // one line
    }
  }
}

// With no display and no run off screen asked for, the program says so and ends with 2
// (the other tests run without a display on the dummy video driver).
TEST(Program, WithoutADisplayItSaysSoAndEnds) {
  const auto result =
      testing_support::RunProgram("zembra_d", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_NE(result.output.find("needs a display; none is set"), std::string::npos) << result.output;
}

}  // namespace
