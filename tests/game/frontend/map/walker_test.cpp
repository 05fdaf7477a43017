// The walker on the main map: walking along an opened path to the next entrance,
// entering an entry with a level, the selection stops, and a frame of the map.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../test_frames.h"
#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "map_test_support.h"
#include "scenario.h"
#include "shell/kezo_app.h"
#include "test_support.h"

namespace {

// The main map with its first paths opened and the walker out of selection mode, as
// after a level.
void StartWalking(scenario::Game& game) {
  ASSERT_TRUE(game.Start("MAPMAIN"));
  ASSERT_NE(g_lpWalker, nullptr);
  g_lpWalker->m_fSelectionMode = 0;
  g_lpWalker->SetPosition(160, 100);  // the level's start, where a level's end puts it
  game.Run(30);
}

TEST(Walker, WalksAlongAnOpenedPathAndSnapsOntoTheNextEntrance) {
  scenario::Game game;
  StartWalking(game);
  CKezoOnTheMap& walker = *g_lpWalker;
  EXPECT_EQ(walker.m_nCurrentEntry, 1);
  EXPECT_EQ(walker.m_dX, 160.0);
  game.Play(scenario::Script("0: down"));
  EXPECT_EQ(walker.m_fMoving, 1);
  EXPECT_GT(walker.vy, 1.0);
  double lastY = walker.m_dY;
  int ticks = 0;
  bool glided = false;
  while (walker.m_nCurrentEntry != 2 && ticks < 100) {
    game.Run(1);
    ++ticks;
    EXPECT_GE(walker.m_dY, lastY);
    EXPECT_NEAR(walker.m_dX, 160.0, 3.0);
    lastY = walker.m_dY;
    glided = glided || walker.m_fCentring;
  }
  EXPECT_TRUE(glided);
  EXPECT_EQ(walker.m_nCurrentEntry, 2);
  EXPECT_EQ(walker.m_dX, 160.0);  // snapped onto the entrance's centre
  EXPECT_EQ(walker.m_dY, 160.0);
  EXPECT_EQ(walker.m_fMoving, 0);
  // Held on: no path goes on below entrance 2, so it stays.
  game.Play(scenario::Script("0-5: down"));
  game.Run(5);
  EXPECT_EQ(walker.m_dY, 160.0);
  // Left, the path to entrance 3 is still closed; back up along the same path.
  game.Play(scenario::Script("0: left"));
  game.Run(5);
  EXPECT_EQ(walker.m_dX, 160.0);
  game.Play(scenario::Script("0: up"));
  game.Run(60);
  EXPECT_EQ(walker.m_nCurrentEntry, 1);
  EXPECT_EQ(walker.m_dY, 100.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Walker, NoOpenedPathAheadStopsTheWalkerAtOnce) {
  scenario::Game game;
  StartWalking(game);
  CKezoOnTheMap& walker = *g_lpWalker;
  game.Play(scenario::Script("0: up"));
  EXPECT_EQ(walker.m_fMoving, 0);
  EXPECT_EQ(walker.m_dY, 100.0);
  EXPECT_EQ(walker.m_nCurrentEntry, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Walker, FireOnAnEntryWithALevelSwitchesToThatLevel) {
  scenario::Game game;
  StartWalking(game);
  // An entry without a level (entrance 2's, taken away): fire does nothing.
  g_lpMap->m_anLevelNumbers[2] = 0;
  g_lpMap->MapList[2].clear();
  game.Play(scenario::Script("0: down"));
  game.Run(60);
  ASSERT_EQ(g_lpWalker->m_nCurrentEntry, 2);
  game.Play(scenario::Script("0: space"));
  game.Run(2);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(g_lpWalker->m_fEnterRequest, 0);
  // Entrance 1 leads to level number 1, "LA01".
  game.Play(scenario::Script("0: up"));
  game.Run(60);
  ASSERT_EQ(g_lpWalker->m_nCurrentEntry, 1);
  game.Play(scenario::Script("0: space"));
  game.Run(2);
  const scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Game);
  EXPECT_EQ(s.level, "LA01");
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 1);
  EXPECT_EQ(g_lpWalker->m_nChosenEntry, 1);
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Walker, SelectionModeStepsBetweenTheFiveStops) {
  CKezoOnTheMap walker;
  int x = 0, y = 0;
  walker.GoLeft(nullptr, &x, &y);
  EXPECT_EQ(walker.m_nStop, 4);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 80);
  walker.GoRight(nullptr, &x, &y);
  EXPECT_EQ(walker.m_nStop, 0);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(walker.m_fMoving, 0);
  struct Case {
    int level, stop;
  };
  for (const Case c : {Case{1, 0}, Case{5, 4}, Case{6, 4}, Case{7, 0}, Case{11, 4}, Case{12, 4}, Case{3, 2}}) {
    walker.SetStopFromLevel(c.level);
    EXPECT_EQ(walker.m_nStop, c.stop) << c.level;
  }
}

// The unfilled part of a path's bar, counted along its middle column between entrances 1
// and 2 in a frame.
int UnfilledPathPixels(const std::vector<std::uint32_t>& frame) {
  const int vx = static_cast<int>(g_dViewX), vy = static_cast<int>(g_dViewY);
  int count = 0;
  for (int y = 112; y < 150; ++y)
    if (frame[static_cast<std::size_t>((y - vy) * 320 + (160 - vx))] == 0xff202020u) ++count;
  return count;
}

TEST(Walker, FramesOfTheMapShowThePathFillingUp) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  const std::vector<std::uint32_t> opening = game.Frame();
  ASSERT_EQ(opening.size(), 320u * 200u);
  EXPECT_GT(UnfilledPathPixels(opening), 20);
  game.Run(30);
  const std::string file = test_frames::Path("map_frame");
  ASSERT_TRUE(game.SaveFrame(file));
  EXPECT_EQ(UnfilledPathPixels(game.Frame()), 0) << "see " << file;
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
