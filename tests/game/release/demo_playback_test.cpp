// Demo playback: a walk recorded by the game step is read back from its file and drives
// the hero again, word by word, to the same place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../test_frames.h"
#include "base/globals.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "platform/files.h"
#include "platform/window.h"
#include "scenario.h"
#include "shell/demo_record.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

// One tick with the keys held, then a frame (the frame builds the shelves into the map).
void Step(scenario::Game& game, const std::string& keys) {
  game.Play(scenario::Script(keys.empty() ? "0:" : "0: " + keys));
  game.Frame();
}

void PlayStep(scenario::Game& game, int word) {
  g_lpKezoApp->PlayDemoTick(word);
  game.Frame();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
  return out;
}

TEST(DemoPlayback, ARecordedWalkAndJumpPlaysBackToTheSamePlace) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LAHERO01"));
  for (int i = 0; i < 30; ++i) Step(game, "");
  const double startX = g_lpKezo->dX;

  g_fDemoRecord = 1;
  g_lpKezoApp->m_nDemoNumber = 4;
  g_nTickCount = 0;
  for (int i = 0; i < 40; ++i) Step(game, "right");
  for (int i = 0; i < 8; ++i) Step(game, "right jump");
  for (int i = 0; i < 30; ++i) Step(game, "");
  for (int i = 0; i < 10; ++i) Step(game, "left punch");
  for (int i = 0; i < 40; ++i) Step(game, "");  // comes to rest before the level is loaded again
  const double recordedX = g_lpKezo->dX, recordedY = g_lpKezo->dY;
  const int recordedFacing = g_lpKezo->fFacingLeft;
  const int steps = g_nTickCount;
  ASSERT_EQ(steps, 128);
  const std::vector<std::int32_t> words(g_lpKezoApp->DemoWords(), g_lpKezoApp->DemoWords() + steps);
  EXPECT_EQ(words[0], 0x2 | 0x100);  // the first step struck the key
  EXPECT_EQ(words[1], 0x2);          // each step has its own bits
  g_lpKezoApp->SaveDemoAtLevelEnd("LAHERO01");
  ASSERT_GT(recordedX, startX + 100.0);

  g_lpKezoApp->m_nDemoNumber = 4;
  g_lpKezoApp->ReadDemo(4);
  EXPECT_STREQ(g_szDemoLevelName, "LAHERO01");
  EXPECT_EQ(g_lpKezoApp->DemoLength(4), steps);
  g_lpKezoApp->UnloadLevel();
  g_lpKezoApp->LoadLevel();
  g_lpKezoApp->CreateLevelObjects();
  EXPECT_STREQ(g_szDemoLevelName, "");  // the load took it
  g_lpKezoApp->m_fDemoPlay = 1;
  for (int i = 0; i < 30; ++i) PlayStep(game, 0);
  EXPECT_DOUBLE_EQ(g_lpKezo->dX, startX);
  for (int i = 0; i < steps; ++i) {
    PlayStep(game, g_lpKezoApp->DemoWords()[i]);
    EXPECT_EQ(g_nInputWord, words[static_cast<std::size_t>(i)]) << "step " << i;
  }
  EXPECT_DOUBLE_EQ(g_lpKezo->dX, recordedX);
  EXPECT_DOUBLE_EQ(g_lpKezo->dY, recordedY);
  EXPECT_EQ(g_lpKezo->fFacingLeft, recordedFacing);
  EXPECT_GT(g_nNumberOfFrame, steps);
  EXPECT_TRUE(test_frames::SaveShown("demo_played_back"));
  g_lpKezoApp->m_fDemoPlay = 0;
  EXPECT_EQ(game.Close(), 0);
}

// The engine parameter Demo\Record makes the game record the level it starts; leaving the
// level writes the demo, and the release additions play it back to the same place.
TEST(DemoPlayback, ALevelRecordedOnRequestPlaysBackToTheSameEndState) {
  const std::string file = plat::TempFolder() + "demo6.dm";
  std::remove(file.c_str());
  setenv("Demo\\Record", "6", 1);
  double endX = 0, endY = 0;
  int facing = 0, steps = 0;
  {
    scenario::Game game;
    ASSERT_TRUE(game.Start("LAHERO01"));
    EXPECT_EQ(g_fDemoRecord, 1);
    EXPECT_EQ(g_lpKezoApp->m_nDemoNumber, 6);
    game.Frame();
    const struct {
      int ticks;
      const char* keys;
    } walk[] = {{10, ""}, {40, "right"}, {8, "right jump"}, {30, ""}, {10, "left punch"}, {40, ""}};
    for (const auto& part : walk)
      for (int t = 0; t < part.ticks; ++t) Step(game, part.keys);
    endX = g_lpKezo->dX, endY = g_lpKezo->dY, facing = g_lpKezo->fFacingLeft;
    steps = g_nTickCount;
    ASSERT_EQ(steps, 139);  // the step of the tick that started the level, and the walk
    // Out through the in-level menu: the level ends, and with it the demo. (The harness went
    // into the level past the main menu, which still counts as shown.)
    g_lpMenu->m_eScreen = ScreenNone;
    OnKeyDown(win::VK_ESCAPE, 0);
    Step(game, "");
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenLevelExit);
    Step(game, "up");
    Step(game, "");
    Step(game, "space");
    for (int t = 0; t < 5; ++t) Step(game, "");
    EXPECT_EQ(g_fDemoRecord, 0);
    EXPECT_EQ(game.Close(), 0);
  }
  unsetenv("Demo\\Record");
  ASSERT_TRUE(std::filesystem::exists(file));

  scenario::Game game;
  ASSERT_TRUE(game.Start("LAHERO01"));
  EXPECT_EQ(g_fDemoRecord, 0);  // no parameter: nothing recorded
  g_lpKezoApp->m_nDemoNumber = 6;
  g_lpKezoApp->ReadDemo(6);
  EXPECT_STREQ(g_szDemoLevelName, "LAHERO01");
  ASSERT_GE(g_lpKezoApp->DemoLength(6), steps);
  g_lpKezoApp->UnloadLevel();
  g_lpKezoApp->LoadLevel();
  g_lpKezoApp->CreateLevelObjects();
  g_lpKezoApp->m_fDemoPlay = 1;
  g_nNumberOfFrame = 0;
  for (int i = 0; i < steps; ++i) PlayStep(game, g_lpKezoApp->DemoWords()[i]);
  EXPECT_DOUBLE_EQ(g_lpKezo->dX, endX);
  EXPECT_DOUBLE_EQ(g_lpKezo->dY, endY);
  EXPECT_EQ(g_lpKezo->fFacingLeft, facing);
  g_lpKezoApp->m_fDemoPlay = 0;
  EXPECT_EQ(game.Close(), 0);
  std::remove(file.c_str());
}

// The hero's place at the step whose run raised the level's exit request.
struct ExitMoment {
  int step = -1;
  double x = 0.0, y = 0.0;
};

// The engine parameter Demo\Play: a walk through LA01 to its exit, recorded as demo 1 with
// Demo\Record, is played from the main menu by the program: the same level, the exit
// requested at the same step with the hero at the same place, and at the demo's end the
// main menu again.
TEST(DemoPlayback, AWalkToTheExitRecordedOnRequestPlaysOnRequestToTheSameExit) {
  const std::string file = plat::TempFolder() + "demo1.dm";
  std::remove(file.c_str());
  ExitMoment recorded;
  {
    setenv("Demo\\Record", "1", 1);
    scenario::Game game;
    ASSERT_TRUE(game.Start("LA01"));
    unsetenv("Demo\\Record");
    ASSERT_EQ(g_fDemoRecord, 1);
    // The player's way through LA01: right along the ground to the exit at its right end.
    for (int t = 0; t < 700 && game.Read().level == "LA01"; ++t) {
      Step(game, "right");
      if (recorded.step < 0 && g_fLevelChangeRequest) recorded = {g_nTickCount - 1, g_lpKezo->dX, g_lpKezo->dY};
    }
    ASSERT_GE(recorded.step, 0) << "the exit was never reached";
    ASSERT_NE(game.Read().level, "LA01");
    EXPECT_EQ(game.Close(), 0);
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  const int steps = static_cast<int>((std::filesystem::file_size(file) - 2 - 4 - 4) / 4);
  ASSERT_GT(steps, recorded.step);

  setenv("Demo\\Play", "1", 1);
  scenario::Game game;
  ASSERT_TRUE(game.Start(""));
  ASSERT_EQ(game.Read().mode, scenario::Mode::Menu);
  Step(game, "");  // the main menu's first tick starts the demo
  unsetenv("Demo\\Play");
  ASSERT_EQ(g_lpKezoApp->m_fDemoPlay, 1);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  EXPECT_EQ(game.Read().level, "LA01");
  EXPECT_EQ(g_lpKezoApp->DemoLength(1), steps);
  ExitMoment played;
  int ticks = 0;
  for (; ticks < steps + 10 && g_lpKezoApp->m_fDemoPlay; ++ticks) {
    Step(game, "");  // no key held: the demo's words move the hero
    if (played.step < 0 && g_fLevelChangeRequest) {
      played = {g_lpKezoApp->m_nDemoStep - 1, g_lpKezo->dX, g_lpKezo->dY};
      EXPECT_TRUE(test_frames::SaveShown("demo_LA01_exit"));
    }
  }
  EXPECT_EQ(played.step, recorded.step);
  EXPECT_DOUBLE_EQ(played.x, recorded.x);
  EXPECT_DOUBLE_EQ(played.y, recorded.y);
  // Every word played, one a tick, then back to the main menu over the map.
  EXPECT_EQ(ticks, steps + 1);
  EXPECT_EQ(g_lpKezoApp->m_fDemoPlay, 0);
  const scenario::State menu = game.Read();
  EXPECT_EQ(menu.mode, scenario::Mode::Menu);
  EXPECT_EQ(menu.level, "MAPMAIN");
  ASSERT_NE(g_lpMenu, nullptr);
  EXPECT_EQ(g_lpMenu->m_eScreen, ScreenMain);
  EXPECT_TRUE(game.Boxes().empty());
  EXPECT_EQ(game.Close(), 0);
  std::remove(file.c_str());
  std::remove((plat::TempFolder() + "demo2.dm").c_str());
}

// A demo that cannot be played is one line of the log, and the menu goes on as without one.
TEST(DemoPlayback, AMissingOrDamagedDemoLeavesTheGameInTheMenu) {
  const std::string file = plat::TempFolder() + "demo3.dm";
  const struct {
    const char* what;
    bool exists;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"missing", false, "", "there is no such file"},
      {"one byte", true, "L", "the file is damaged (it ends before its level name)"},
      {"cut in its name", true, Le(4, 2) + "LA", "the file is damaged (it ends before its length)"},
      {"cut in its words", true, Le(4, 2) + "LA01" + Le(3, 4) + Le(0x2, 4),
       "the file is damaged (it ends after 1 of its steps)"},
      {"a count past the buffer", true, Le(4, 2) + "LA01" + Le(16001, 4) + Le(0x2, 4),
       "the file is damaged (it gives 16001 steps, the buffer holds 16000; it ends after 1 of its steps)"},
      {"no steps", true, Le(4, 2) + "LA01" + Le(0, 4), "the file holds no steps"},
      {"no level name", true, Le(0, 2) + Le(1, 4) + Le(0x2, 4), "the file names no level"},
      {"a level that is not there", true, Le(4, 2) + "LA99" + Le(1, 4) + Le(0x2, 4), "its level LA99 cannot be loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(file.c_str());
    std::remove((plat::CurrentFolder() + "/demo3.dm").c_str());
    if (c.exists) WriteFile(file, c.bytes);
    setenv("Demo\\Play", "3", 1);
    const std::size_t logFrom = testing_support::ReadFile(qelGetLogName()).size();
    scenario::Game game;
    ASSERT_TRUE(game.Start(""));
    for (int t = 0; t < 5; ++t) Step(game, "");
    unsetenv("Demo\\Play");
    EXPECT_EQ(g_lpKezoApp->m_fDemoPlay, 0);
    EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
    EXPECT_EQ(g_lpMenu->m_eScreen, ScreenMain);
    EXPECT_TRUE(game.Boxes().empty());
    EXPECT_EQ(game.Close(), 0);
    const std::string log = testing_support::ReadFile(qelGetLogName()).substr(logFrom);
    EXPECT_NE(log.find(std::string("demo3.dm is not played: ") + c.reason), std::string::npos) << log;
    int lines = 0;
    for (std::size_t at = log.find("demo3"); at != std::string::npos; at = log.find("demo3", log.find('\n', at)))
      ++lines;
    EXPECT_EQ(lines, 1) << log;
  }
  std::remove(file.c_str());
}

// Escape during a demo opens the menu over it, as in a game; the demo ends there and the
// game starts afresh in the main menu.
TEST(DemoPlayback, EscapeLeavesAPlayingDemoForTheMainMenu) {
  const std::string file = plat::TempFolder() + "demo5.dm";
  std::string words;
  for (int i = 0; i < 300; ++i) words += Le(0x2, 4);
  WriteFile(file, Le(4, 2) + "LA01" + Le(300, 4) + words);
  setenv("Demo\\Play", "5", 1);
  scenario::Game game;
  ASSERT_TRUE(game.Start(""));
  Step(game, "");
  unsetenv("Demo\\Play");
  for (int t = 0; t < 20; ++t) Step(game, "");
  ASSERT_EQ(g_lpKezoApp->m_fDemoPlay, 1);
  const double x = g_lpKezo->dX;
  EXPECT_GT(x, g_lpLevel->start_x);  // the words walk the hero right
  OnKeyDown(win::VK_ESCAPE, 0);
  for (int t = 0; t < 5 && g_lpKezoApp->m_fDemoPlay; ++t) Step(game, "");
  EXPECT_EQ(g_lpKezoApp->m_fDemoPlay, 0);
  EXPECT_LT(g_lpKezoApp->m_nDemoStep, 300);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
  EXPECT_EQ(game.Read().level, "MAPMAIN");
  EXPECT_EQ(g_lpMenu->m_eScreen, ScreenMain);
  EXPECT_EQ(game.Close(), 0);
  std::remove(file.c_str());
}

TEST(DemoPlayback, WithNoFrameDrawnYetTheWordIsIgnored) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LAHERO01"));
  for (int i = 0; i < 30; ++i) Step(game, "");
  const double x = g_lpKezo->dX;
  g_nNumberOfFrame = 0;
  for (int i = 0; i < 20; ++i) g_lpKezoApp->PlayDemoTick(0x2);
  EXPECT_EQ(g_nInputWord, 0);
  EXPECT_DOUBLE_EQ(g_lpKezo->dX, x);
  EXPECT_EQ(game.Close(), 0);
}

// Demo files as they may come: the temporary folder's before the working folder's, an
// empty demo, a name too long for the buffer, a file cut short.
TEST(DemoPlayback, FilesAreReadBoundedAndTheTemporaryFolderFirst) {
  scenario::Game game;
  ASSERT_TRUE(game.Start(""));
  const std::string temp = plat::TempFolder() + "/";
  const std::string working = plat::CurrentFolder() + "/";
  g_lpKezoApp->m_nDemoNumber = 7;
  WriteFile(working + "demo7.dm", Le(4, 2) + "WORK" + Le(1, 4) + Le(0x2, 4));
  WriteFile(temp + "demo7.dm", Le(4, 2) + "TEMP" + Le(2, 4) + Le(0x1, 4) + Le(0x20, 4));
  g_lpKezoApp->ReadDemo(1);
  EXPECT_STREQ(g_szDemoLevelName, "TEMP");
  EXPECT_EQ(g_lpKezoApp->DemoLength(1), 2);
  EXPECT_EQ(g_lpKezoApp->DemoWords()[1], 0x20);

  WriteFile(temp + "demo7.dm", Le(4, 2) + "ZERO" + Le(0, 4));
  g_lpKezoApp->ReadDemo(2);
  EXPECT_EQ(g_lpKezoApp->DemoLength(2), 0);
  EXPECT_EQ(g_lpKezoApp->DemoWords()[0], 0x1);  // no words: the buffer stays as it was

  const std::string longName(30, 'N');
  WriteFile(temp + "demo7.dm", Le(30, 2) + longName + Le(1, 4) + Le(0x8, 4));
  g_lpKezoApp->ReadDemo(3);
  EXPECT_EQ(std::string(g_szDemoLevelName), std::string(kDemoLevelNameSize - 1, 'N'));
  EXPECT_EQ(g_lpKezoApp->DemoWords()[0], 0x8);  // the words still line up after the cut name

  WriteFile(temp + "demo7.dm", Le(2, 2) + "AB" + Le(5, 4) + Le(0x4, 4));
  g_lpKezoApp->ReadDemo(4);
  EXPECT_EQ(g_lpKezoApp->DemoLength(4), 5);
  EXPECT_EQ(g_lpKezoApp->DemoWords()[0], 0x4);
  EXPECT_EQ(g_lpKezoApp->DemoWords()[1], 0x20);  // what the file did not give stays

  g_szDemoLevelName[0] = '\0';
  g_lpKezoApp->ReadDemo(11);  // no such demo number: nothing read
  EXPECT_STREQ(g_szDemoLevelName, "");
  std::remove((temp + "demo7.dm").c_str());
  std::remove((working + "demo7.dm").c_str());
  g_lpKezoApp->m_nDemoNumber = 8;
  g_lpKezoApp->ReadDemo(5);  // no file: nothing changes
  EXPECT_STREQ(g_szDemoLevelName, "");
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
