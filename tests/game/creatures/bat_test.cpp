// The bat: built as the view comes near, fluttering inside its box, hanging until the hero
// comes near, killed by any hit with a drop, parked and never returned once dead.
#include <gtest/gtest.h>

#include <algorithm>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/object_manager.h"
#include "creatures/bat.h"
#include "creatures/bat_manager.h"
#include "objects/power_up.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

CBat* BatOf(int record) { return dynamic_cast<CBat*>(level_play::RunningObject(record)); }

TEST(Bat, FluttersInsideItsBoxAndTheHangingOneWaitsForTheHero) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLBAT01"));
  EXPECT_EQ(g_lpBatManager->TypesPresent(), 3);
  EXPECT_NE(g_lpBatManager->HangSprite(), nullptr);
  const std::vector<int> flutterers = level_play::RecordsOf("Bat1");
  const std::vector<int> hangers = level_play::RecordsOf("Bat2");
  ASSERT_EQ(flutterers.size(), 1u);
  ASSERT_EQ(hangers.size(), 1u);
  level_play::StepAndDraw(game, "");
  CBat* bat = BatOf(flutterers[0]);
  ASSERT_NE(bat, nullptr);  // in the band beyond the view's right edge
  EXPECT_FALSE(g_lpLevel->objects[flutterers[0]].is_active());
  EXPECT_EQ(bat->dHalfWidth, 40.0);
  EXPECT_EQ(bat->dHalfHeight, 30.0);
  EXPECT_EQ(BatOf(hangers[0]), nullptr);  // too far yet
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (int i = 0; i < 300; ++i) {
    level_play::StepAndDraw(game, "");
    left = std::min(left, bat->x), right = std::max(right, bat->x);
    top = std::min(top, bat->y), bottom = std::max(bottom, bat->y);
  }
  EXPECT_EQ(bat->fFlying, 1);
  EXPECT_LT(right - left, 2 * 40.0 + 30.0);  // the direction flag brings it back
  EXPECT_GT(right - left, 10.0);             // and it does move
  EXPECT_LE(bottom - top, 2 * 30.0 + 2 * 10.0);  // vertically it turns on the tick
  EXPECT_GT(bottom - top, 5.0);

  // Walking right brings the hanging bat into the band: it hangs until the hero is near.
  CBat* hanger = nullptr;
  for (int i = 0; i < 200 && !hanger; ++i) {
    level_play::StepAndDraw(game, "right");
    hanger = BatOf(hangers[0]);
  }
  ASSERT_NE(hanger, nullptr);
  EXPECT_EQ(hanger->fHanging, 1);
  EXPECT_EQ(hanger->x, 700.0);
  int woke = 0;
  for (int i = 0; i < 300 && !woke; ++i) {
    level_play::StepAndDraw(game, "right");
    if (hanger->fStarting) woke = 1;
  }
  ASSERT_EQ(woke, 1);
  const double dx = g_lpKezo->dX - 700.0, dy = g_lpKezo->dY - 370.0;
  EXPECT_LT(dx * dx + dy * dy, 14400.0 + 2000.0);  // about 120 pixels from the hero
  int arrived = 0;
  for (int i = 0; i < 100 && !arrived; ++i) {
    level_play::StepAndDraw(game, "");
    arrived = hanger->fFlying;
  }
  EXPECT_EQ(arrived, 1);
  EXPECT_LT(std::abs(hanger->x - 640.0), 8.0);  // at its box's centre, horizontally
  // The frame the last step drew (drawing another would show an empty display list).
  EXPECT_TRUE(test_frames::SaveShown("bats"));
  EXPECT_GT(std::abs(bat->x - hanger->x), 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Bat, AnyHitKillsItItDropsAPowerUpAndIsNeverReturned) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLBAT01"));
  const int record = level_play::RecordsOf("Bat1")[0];
  level_play::StepAndDraw(game, "");
  CBat* bat = BatOf(record);
  ASSERT_NE(bat, nullptr);
  EXPECT_EQ(bat->Hit(-2.0, 0.01), 1);  // the weakest hit kills
  EXPECT_EQ(bat->fDead, 1);
  const int before = CTheGame::nIloscRun;
  const double x = bat->x, y = bat->y;
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(bat->fDropPending, 0);
  bool dropped = false;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* p = dynamic_cast<CPowerUp*>(CTheGame::tabRun[i].lpObject))
      dropped = dropped || (std::abs(p->x - x) < 4.0 && p->y < y - 15.0);
  EXPECT_TRUE(dropped);
  EXPECT_GE(CTheGame::nIloscRun, before);
  // It falls off the screen, parks, and its record stays out of the level.
  for (int i = 0; i < 400; ++i) level_play::StepAndDraw(game, "");
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Bat, ABatWithoutItsBoxIsReportedAndFluttersWhereItIs) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADBATS"));
  const std::vector<int> records = level_play::RecordsOf("Bat1");
  ASSERT_EQ(records.size(), 2u);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(CObjectManager::FaultCount("UWAGA  CBat::Init brak pierwszego linku"), 1);
  EXPECT_EQ(CObjectManager::FaultCount("UWAGA  CBat::Init brak drugiego linku"), 1);
  for (int record : records) {
    CBat* bat = BatOf(record);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->dHalfWidth, 10.0);
    const double x0 = bat->x;
    for (int i = 0; i < 50; ++i) level_play::StepAndDraw(game, "");
    EXPECT_LT(std::abs(bat->x - x0), 40.0);
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
