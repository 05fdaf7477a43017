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
#include "platform/files.h"
#include "platform/window.h"
#include "scenario.h"
#include "shell/demo_record.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "test_support.h"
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
