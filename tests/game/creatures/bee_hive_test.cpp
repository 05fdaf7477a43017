// The bee hive: it lets its swarm out only when the hero's x comes within 10 pixels of its
// own; struck it falls straight down, crashes on the ground with a drop and lets a swarm
// still inside out to attack at once (a blow of 100 or more crushes it inside); parked, it
// keeps in its record that it fell and where, and comes back so. Bad links are reported
// once and the hive goes on without its swarm.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "base/object_manager.h"
#include "bees_test_support.h"
#include "creatures/bee_hive.h"
#include "creatures/bee_swarm.h"
#include "objects/power_up.h"
#include "test_support.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

using bees_test::StepUntil;

CBeeHive* HiveOf(int record) { return dynamic_cast<CBeeHive*>(level_play::RunningObject(record)); }

// A power-up in play within 30 pixels of x and above y.
bool DropNear(double x, double y) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* p = dynamic_cast<CPowerUp*>(CTheGame::tabRun[i].lpObject))
      if (std::abs(p->x - x) < 30.0 && p->y < y) return true;
  return false;
}

TEST(BeeHive, TenPixelsAwayReleasesNothingAndAHeavyBlowFellsItWithItsSwarmInside) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLBE01"));
  level_play::StepAndDraw(game, "");
  const int hiveRecord = level_play::RecordsOf("BeeHive")[0];
  const int swarmRecord = level_play::RecordsOf("BeeSwarm")[0];
  CBeeHive* hive = HiveOf(hiveRecord);
  ASSERT_NE(hive, nullptr) << "built in the band right of the view";
  EXPECT_FALSE(g_lpLevel->objects[hiveRecord].is_active());
  EXPECT_EQ(hive->GetFlags(), kKindAttacked);
  EXPECT_EQ(hive->nSwarm, swarmRecord);
  EXPECT_EQ(hive->fSwarmPending, 1);
  level_play::HeroOutOfPlay();
  for (double offset : {-10.0, 10.0}) {
    g_lpKezo->PlaceAt(hive->x + offset, 448.0);
    level_play::StepAndDraw(game, "");
    level_play::StepAndDraw(game, "");
    EXPECT_EQ(hive->fSwarmPending, 1) << offset;
  }
  g_lpKezo->PlaceAt(hive->x + 100.0, 448.0);
  const double x0 = hive->x;
  EXPECT_EQ(hive->Hit(-30.0, 100.0), 1);
  EXPECT_EQ(hive->fSwarmPending, 0);
  EXPECT_EQ(hive->fFalling, 1);
  EXPECT_EQ(hive->GetFlags(), 0);
  // 0.4 a tick more, up to 4: from 340 to the ground at 448 takes about 30 ticks.
  const int fell = StepUntil(game, [&] { return hive->fCrashed == 1; }, 100);
  EXPECT_GT(fell, 25);
  EXPECT_LT(fell, 40);
  EXPECT_EQ(hive->x, x0);
  EXPECT_GE(hive->y, 448.0);
  EXPECT_LT(hive->y, 448.0 + 5.0);
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(DropNear(hive->x, hive->y));
  g_lpKezo->PlaceAt(hive->x, 448.0);
  for (int i = 0; i < 20; ++i) level_play::StepAndDraw(game, "");
  EXPECT_EQ(level_play::RunningObject(swarmRecord), nullptr) << "the crushed swarm never comes out";
  EXPECT_EQ(hive->nFrame, hive->lpSprite->phases - 1) << "the crash holds its last frame";
  EXPECT_EQ(game.Close(), 0);
}

TEST(BeeHive, PunchedItCrashesLetsItsSwarmAttackAtOnceAndComesBackCrashedWhereItLay) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLBE01"));
  CKezo& hero = *g_lpKezo;
  hero.fImmortal = 1;  // the swarm will sit on him
  hero.nImmortalTime = 100000;
  const int hiveRecord = level_play::RecordsOf("BeeHive")[1];
  const int swarmRecord = level_play::RecordsOf("BeeSwarm")[1];
  // 22 pixels left of the low hive: too far to let the swarm out, near enough to punch.
  level_play::MoveHero(game, 878.0, 448.0, 120);
  level_play::StepAndDraw(game, "");
  CBeeHive* hive = HiveOf(hiveRecord);
  ASSERT_NE(hive, nullptr);
  EXPECT_EQ(hive->fSwarmPending, 1);
  StepUntil(game, [&] { return hive->fFalling == 1; }, 30, "punch");
  ASSERT_EQ(hive->fFalling, 1) << "the punch never met the hive";
  StepUntil(game, [&] { return hive->fCrashed == 1; }, 30);
  ASSERT_EQ(hive->fCrashed, 1);
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(DropNear(hive->x, hive->y));
  CBeeSwarm* swarm = dynamic_cast<CBeeSwarm*>(level_play::RunningObject(swarmRecord));
  ASSERT_NE(swarm, nullptr);
  EXPECT_EQ(swarm->fAttackAtOnce, 1);
  StepUntil(game, [&] { return swarm->fShow == 0; }, 100);
  EXPECT_EQ(swarm->fHover, 0);
  EXPECT_EQ(swarm->fAttack, 1);
  EXPECT_TRUE(test_frames::SaveShown("bee_hive"));

  // Far away it parks and goes back to its record, fallen and released, where it lay.
  const int lyingX = static_cast<int>(hive->x), lyingY = static_cast<int>(hive->y);
  level_play::MoveHero(game, 200.0, 448.0, 150);
  ASSERT_EQ(HiveOf(hiveRecord), nullptr);
  const Lobject& record = g_lpLevel->objects[hiveRecord];
  EXPECT_TRUE(record.is_active());
  EXPECT_NE(record.user.short1, 0);
  EXPECT_NE(record.user.short2, 0);
  EXPECT_EQ(record.x, lyingX);
  EXPECT_EQ(record.y, lyingY);
  // Back again, it is built crashed on its last frame, and stays so.
  level_play::MoveHero(game, 860.0, 448.0, 150);
  hive = HiveOf(hiveRecord);
  ASSERT_NE(hive, nullptr);
  for (int i = 0; i < 5; ++i) level_play::StepAndDraw(game, "");
  EXPECT_EQ(hive->fCrashed, 1);
  EXPECT_EQ(hive->fSwarmPending, 0);
  EXPECT_EQ(hive->GetFlags(), 0);
  EXPECT_EQ(hive->nFrame, hive->lpSprite->phases - 1);
  EXPECT_EQ(static_cast<int>(hive->y), lyingY);
  EXPECT_EQ(game.Close(), 0);
}

TEST(BeeHive, AHiveWithoutItsSwarmIsReportedOnceAndStillFallsAndDrops) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADHIVES"));
  level_play::StepAndDraw(game, "");
  const std::vector<int> records = level_play::RecordsOf("BeeHive");
  ASSERT_EQ(records.size(), 2u);
  CBeeHive* unlinked = HiveOf(records[0]);
  CBeeHive* misLinked = HiveOf(records[1]);
  ASSERT_NE(unlinked, nullptr);
  ASSERT_NE(misLinked, nullptr);
  const std::string noLink =
      "CBeeHive::Init: nie zlinkowany ul z rojem!!!  (record " + std::to_string(records[0]) + ")";
  EXPECT_EQ(CObjectManager::FaultCount(noLink), 1);
  EXPECT_EQ(unlinked->fSwarmPending, 0);
  level_play::HeroOutOfPlay();
  g_lpKezo->PlaceAt(misLinked->x, 448.0);
  level_play::StepAndDraw(game, "");
  const std::string notSwarm =
      "BeeSwarmManager: record " + std::to_string(misLinked->nSwarm) + " has no instance of this kind: not built";
  EXPECT_EQ(CObjectManager::FaultCount(notSwarm), 1);
  EXPECT_EQ(misLinked->fSwarmPending, 0);
  EXPECT_EQ(level_play::RunningObject(level_play::RecordsOf("BeeSwarm")[0]), nullptr);
  g_lpKezo->PlaceAt(unlinked->x, 448.0);
  unlinked->Kill(0.0);
  misLinked->Kill(0.0);
  StepUntil(game, [&] { return unlinked->fCrashed && misLinked->fCrashed; }, 100);
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(DropNear(unlinked->x, unlinked->y));
  EXPECT_TRUE(DropNear(misLinked->x, misLinked->y));
  EXPECT_EQ(CObjectManager::FaultCount(noLink), 1);
  EXPECT_EQ(CObjectManager::FaultCount(notSwarm), 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
