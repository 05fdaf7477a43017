// End-of-level markers: exit numbers along the ring, the level-end request, the table
// sized by the largest exit number.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "base/object_manager.h"
#include "objects/end_of_level.h"
#include "objects/end_of_level_manager.h"

namespace {

TEST(EndOfLevel, TouchingAMarkerRaisesTheLevelEndRequestWithItsExit) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  // The ring is entrance -> exit 1 -> a decoration -> exit 3: the decoration counts.
  ASSERT_NE(g_lpEndOfLevelManager, nullptr);
  EXPECT_EQ(g_lpEndOfLevelManager->MarkerCount(), 4);
  level_play::MoveHero(game, 2260, 440, 400);
  const scenario::State state = game.Read();
  ASSERT_GT(state.cameraX + 320 + 270, 2340) << state.cameraX << " " << state.heroX;
  struct Case {
    int x;
    int exit;
  } const cases[] = {{2200, 1}, {2320, 3}, {2200, 1}};
  for (const Case& c : cases) {
    g_fLevelChangeRequest = 0;
    game.Run(1);
    CTheGame* owner = level_play::ActorAt(c.x, 440);
    ASSERT_NE(owner, nullptr) << c.x;
    ASSERT_EQ(owner->GetFlags(), kKindEndOfLevel);
    EXPECT_EQ(static_cast<CEndOfLevel*>(owner)->Reached(), 0);
    EXPECT_EQ(g_fLevelChangeRequest, 1);
    EXPECT_EQ(g_nExitStartFrame, 0);
    EXPECT_EQ(g_nExitSteps, c.exit) << c.x;
  }
  g_fLevelChangeRequest = 0;
  EXPECT_EQ(game.Close(), 0);
}

TEST(EndOfLevel, RingWalksEndAtTheWantedTypeOrAtTheLevelsRecordCount) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADOBJECTS"));
  Level& level = *g_lpLevel;
  const int start = level.typenum("StartLevel");
  const std::vector<int> markers = level_play::RecordsOf("EndOfLevel");
  ASSERT_EQ(markers.size(), 3u);
  int steps = -1;
  EXPECT_NE(CEndOfLevelManager::WalkRing(level, level.objects[markers[0]].link, start, &steps), 0);
  // A ring without an entrance: the walk gives up after as many steps as the level has.
  EXPECT_EQ(CEndOfLevelManager::WalkRing(level, level.objects[markers[2]].link, start, nullptr), 0);
  EXPECT_EQ(CEndOfLevelManager::WalkRing(level, 0, start, nullptr), 0);
  EXPECT_EQ(CEndOfLevelManager::WalkRing(level, level.size, start, nullptr), 0);
  game.Run(3);
  // The unlinked marker and the lost ring are each reported once and write nothing.
  EXPECT_GE(CObjectManager::FaultCount(
                "CEndOfLevelManager::builder:  UWAGA!!!   niezlinkowany endOfLevel (x=200,y=448)  !!!"),
            3);
  EXPECT_GE(CObjectManager::FaultCount(
                "CEndOfLevelManager::builder:  UWAGA!!!   niezlinkowany endOfLevel (x=250,y=448)  !!!"),
            3);
  EXPECT_EQ(level_play::ActorAt(200, 440), nullptr);
  EXPECT_EQ(level_play::ActorAt(250, 440), nullptr);
  ASSERT_NE(level_play::ActorAt(300, 440), nullptr);
  EXPECT_EQ(level_play::ActorAt(300, 440)->GetFlags(), kKindEndOfLevel);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
