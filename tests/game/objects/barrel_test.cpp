// Barrels: volleys of a spawner's ring from the nut pool, a barrel's bounces, its roll and
// its break at a wall, and the random timing of throwers and spawners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/game_random.h"
#include "objects/barrel_manager.h"
#include "objects/nut.h"
#include "objects/nut_manager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

TEST(Barrels, ASpawnerLaunchesOneBarrelPerTargetEveryPeriod) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PONU02"));
  level_play::HeroOutOfPlay();
  const int spawner = level_play::RecordsOf("Barrel").at(0);
  NutManager& nuts = *g_lpNutManager;
  ASSERT_EQ(nuts.Speed((g_lpLevel->objects[spawner].param >> 8) & 0xf), 8);
  std::vector<int> volleys;
  int ring = nuts.RingIndex();
  for (int tick = 0; tick < 30; ++tick) {
    const int counter = nuts.DisplayCounter();
    game.Run(1);
    if (nuts.RingIndex() == ring) continue;
    volleys.push_back(g_lpBarrelManager->FrameCounter());
    EXPECT_EQ(nuts.RingIndex(), (ring + 2) % NutManager::kPoolSize);
    EXPECT_EQ(nuts.DisplayCounter(), (counter + 2) % 250);
    CNut* low = nuts.PoolObject(ring);
    CNut* high = nuts.PoolObject((ring + 1) % NutManager::kPoolSize);
    for (CNut* barrel : {low, high}) {
      EXPECT_EQ(barrel->GetFlags(), kKindCreature);
      EXPECT_EQ(barrel->m_fBarrel, 1);
      EXPECT_EQ(barrel->m_dBreaks, 1.0);
      EXPECT_EQ(barrel->GetLevelId(), spawner);
      EXPECT_NEAR(std::hypot(barrel->vx, barrel->vy), 8.0, 1e-9);  // launched, not flown yet
    }
    EXPECT_DOUBLE_EQ(low->vy, 0.0);
    EXPECT_GT(high->vy, 2.0);
    ring = nuts.RingIndex();
  }
  ASSERT_GE(volleys.size(), 3u);
  for (int frame : volleys) EXPECT_EQ(frame % 8, 0);
  EXPECT_EQ(volleys[1] - volleys[0], 8);
  game.Run(6);
  EXPECT_TRUE(test_frames::Save(game, "barrels_volleys"));
  EXPECT_EQ(game.Close(), 0);
}

TEST(Barrels, BounceRollWithoutFrictionAndBreakAtAWall) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PONU01"));
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, 1250, 440, 60);
  const int spawner = level_play::RecordsOf("Barrel").at(0);
  Sprite* sprite = &g_lpLevel->sprites.soper(g_lpLevel->objects[spawner].sprite);
  CNut* barrel = g_lpNutManager->NextNut();
  barrel->Launch(0, 1100, 441, 1.5, -8.0, 0.0, 0, 7201000, sprite, nullptr, nullptr, 0, 1);
  level_play::MoveHero(game, 1250, 440, 1);
  EXPECT_NEAR(barrel->vy, 4.0 - 0.18, 1e-6);  // landed at -8: bounced with 4
  double lastY = barrel->y;
  int stillTicks = 0;
  while (!barrel->fDead && barrel->x < 1420) {
    EXPECT_EQ(barrel->vx, 1.5);
    stillTicks = std::abs(barrel->y - lastY) < 1.0 ? stillTicks + 1 : 0;
    lastY = barrel->y;
    level_play::MoveHero(game, 1250, 440, 1);
  }
  EXPECT_GT(stillTicks, 30);  // it came to rest on the ground and rolled on
  EXPECT_LE(lastY, 449.0);
  ASSERT_TRUE(barrel->fDead);  // the wall at 1400 met its head
  EXPECT_LT(barrel->x, 1400.0);
  EXPECT_NEAR(barrel->vy, 4.0 - 0.18, 1e-6);
  EXPECT_EQ(game.Close(), 0);
}

// The seed whose next draw is (or, with want false, is not) a multiple of range.
int SeedDrawing(unsigned range, bool want) {
  for (int seed = 1;; ++seed) {
    CTheGame::SetSeed(seed);
    if ((static_cast<unsigned>(GameRandom()) % range == 0) == want) return seed;
  }
}

TEST(Barrels, RandomTimingWaitsForADrawAndForItsRange) {
  Lobject record{};
  record.status = 0x4;
  record.param2 = 0x30;  // R 3: range 30
  const struct {
    bool multiple;
    int counter;
    int throws;
    int counterAfter;
  } cases[] = {{true, 31, 1, 0}, {true, 30, 0, 30}, {false, 31, 0, 31}};
  for (const auto& c : cases) {
    CTheGame::SetSeed(SeedDrawing(30, c.multiple));
    int counter = c.counter;
    EXPECT_EQ(NutManager::TimeToThrow(record, 8, &counter, "BarrelManager"), c.throws) << c.counter;
    EXPECT_EQ(counter, c.counterAfter);
  }
  record.param2 = 0;  // R 0: range 1, every draw passes once the counter is above 1
  int counter = 2;
  EXPECT_EQ(NutManager::TimeToThrow(record, 8, &counter, "BarrelManager"), 1);
}

}  // namespace
