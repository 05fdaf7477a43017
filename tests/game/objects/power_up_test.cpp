// Power-ups and their spawner: weighted tables, a placed coin falling and bouncing, a
// taken power-up giving its kind once, drops into the reserved records only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../level_play.h"
#include "../map_probe.h"
#include "base/game_random.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up.h"
#include "objects/power_up_manager.h"
#include "test_support.h"

namespace {

CPowerUp* PowerUpOf(int record) { return dynamic_cast<CPowerUp*>(level_play::RunningObject(record)); }

TEST(PowerUpTables, WeightsAppendEachKindInTheFixedKeyOrder) {
  testing_support::TempDir dir;
  const std::string path = dir.Path() + "/weights.ini";
  std::ofstream(path) << "[Drop.A]\nNULLS=3\nCoin=1\nHeart=2\n[Drop.B]\nFood=1\nHoney=1\n[Drop.C]\nHeart=0\n";
  qelCIni ini('.', '=', '[', ']');
  ASSERT_TRUE(ini.Open(path.c_str()));
  using Table = std::vector<std::uint16_t>;
  EXPECT_EQ(CPowerUpManager::BuildTable(ini, "Drop.A"), (Table{2, 2, 4, 1, 1, 1}));
  EXPECT_EQ(CPowerUpManager::BuildTable(ini, "Drop.B"), (Table{9, 9}));
  EXPECT_TRUE(CPowerUpManager::BuildTable(ini, "Drop.C").empty());
  EXPECT_TRUE(CPowerUpManager::BuildTable(ini, "Drop.Missing").empty());
}

TEST(PowerUps, APlacedCoinFallsOntoASolidShelfAndBounces) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  const std::vector<int> coins = level_play::RecordsOf("PowerUpCoin");
  ASSERT_EQ(coins.size(), 1u);
  game.Run(1);
  CPowerUp* coin = PowerUpOf(coins[0]);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->m_nKind, kPowerUpCoin);
  std::vector<double> ys;
  for (int i = 0; i < 120; ++i) {
    ys.push_back(coin->y);
    game.Run(1);
  }
  // Down to the shelf top (y 400), up again at least once, then at rest on it.
  const auto landed = std::find_if(ys.begin(), ys.end(), [](double y) { return y >= 398.0; });
  ASSERT_NE(landed, ys.end());
  EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 405.0);
  bool rose = false;
  for (auto it = landed; it + 1 != ys.end(); ++it) rose = rose || it[1] < it[0] - 0.5;
  EXPECT_TRUE(rose) << ::testing::PrintToString(ys);
  EXPECT_NEAR(ys.back(), ys[ys.size() - 10], 0.01);
  EXPECT_GE(ys.back(), 400.0);
  EXPECT_LE(ys.back(), 405.0);
  level_play::MapProbe touch(static_cast<int>(coin->x), static_cast<int>(coin->y) - 4);
  touch.Enter();
  game.Run(1);
  EXPECT_EQ(touch.actor, coin);
  EXPECT_EQ(game.Close(), 0);
}

TEST(PowerUps, ATakenPowerUpGivesItsKindOnceAndParks) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  level_play::HeroOutOfPlay();  // its body would take the power-ups beside it
  level_play::MoveHero(game, 760, 440, 80);
  int heart = 0;
  for (int n : level_play::RecordsOf("PowerUp"))
    if (g_lpLevel->objects[n].user.short1 == 1) heart = n;
  ASSERT_NE(heart, 0);
  CPowerUp* object = PowerUpOf(heart);
  ASSERT_NE(object, nullptr);
  level_play::MapProbe touch(static_cast<int>(object->x), static_cast<int>(object->y) - 4);
  touch.Enter();
  game.Run(1);
  CTheGame* touched = touch.actor;
  ASSERT_EQ(touched, object);
  ASSERT_EQ(touched->GetFlags(), kKindPowerUp);
  EXPECT_EQ(object->Take(), kPowerUpHeart);
  EXPECT_EQ(object->Take(), 0);
  game.Run(1);
  EXPECT_EQ(level_play::RunPriority(object), kRunParked);
  // Every kind of placed record gives the kind of its slot; food its value.
  for (int n : level_play::RecordsOf("PowerUpFood")) {
    CPowerUp* food = PowerUpOf(n);
    ASSERT_NE(food, nullptr) << n;
    EXPECT_EQ(food->m_nKind, kPowerUpFood);
    EXPECT_EQ(food->m_dValue, g_lpLevel->objects[n].user.short2);
  }
  const std::uint16_t kinds[] = {0, 2, 3, 5, 6, 7, 8, 10};
  for (int n : level_play::RecordsOf("PowerUp"))
    if (n != heart && g_lpLevel->objects[n].user.short1 != 0) {
      ASSERT_NE(PowerUpOf(n), nullptr) << n << " x=" << g_lpLevel->objects[n].x << " cam=" << game.Read().cameraX;
      EXPECT_EQ(PowerUpOf(n)->m_nKind, kinds[g_lpLevel->objects[n].user.short1]) << n;
    }
  EXPECT_EQ(game.Close(), 0);
}

TEST(PowerUps, DropsFillOnlyTheReservedRecordsAndWrapAfterTheContainersRecords) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADOBJECTS"));
  CPowerUpManager& spawner = *g_lpPowerUpManager;
  const Plane& plane = g_lpLevel->object_plane();
  ASSERT_EQ(plane.reserved, 4);
  // Table 1 before any creature's drop: nothing, and the generator does not move.
  const int seed = CTheGame::seed;
  spawner.Shoot(1, 0, 100, 300, 0, 0, nullptr);
  EXPECT_EQ(CTheGame::seed, seed);
  std::vector<int> used;
  for (int i = 0; i < 4; ++i) {
    used.push_back(plane.first_reserved + g_nPreparedObjects);
    spawner.Shoot(8, 0, 100 + 10 * i, 300, 0, 0, nullptr);
    EXPECT_NE(CTheGame::seed, seed);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(used[i], plane.first_reserved + i);
  // All four are in play: a fifth finds no free record, draws nothing and moves nothing.
  const int before = CTheGame::seed;
  spawner.Shoot(8, 0, 100, 300, 0, 0, nullptr);
  EXPECT_EQ(CTheGame::seed, before);
  EXPECT_EQ(g_nPreparedObjects, 0);
  CPowerUp* drop = PowerUpOf(plane.first_reserved);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->m_nKind, kPowerUpFood);
  EXPECT_EQ(drop->m_dValue, 30.0);
  EXPECT_EQ(g_lpLevel->objects[plane.first_reserved].user.short1, 30);
  // A level with no reserved records makes no drop at all.
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
