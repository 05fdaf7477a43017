// Power-ups the hero leaves behind: once out of view they go back into their records (type
// number 1) and are built again as power-ups when he comes back. The coins of a chest he
// punched open in LACH01, and the drop of the snake he punched in LAHERO02.
#include <gtest/gtest.h>

#include <vector>

#include "hero_scenario.h"
#include "objects/power_up.h"
#include "vidrane/level.h"

using namespace hero_test;

namespace {

// The power-ups in the run list, not parked, with their record numbers.
std::vector<int> PowerUpsInPlay() {
  std::vector<int> records;
  for (int i = 0; i < CTheGame::nIloscRun; ++i) {
    const RunEntry& e = CTheGame::tabRun[i];
    if (dynamic_cast<CPowerUp*>(e.lpObject) && e.Prior != kRunParked) records.push_back(e.lpObject->GetLevelId());
  }
  return records;
}

bool InPlay(int record) {
  for (int r : PowerUpsInPlay())
    if (r == record) return true;
  return false;
}

// Walks with the keys held until the hero is past x (left or right of it).
void WalkTo(scenario::Game& game, double x) {
  CKezo& h = hero_test::Hero();
  const bool left = x < h.dX;
  HoldWhile(game, left ? "left" : "right", 600, [&] { return left ? h.dX > x : h.dX < x; });
  Hold(game, "", 5);
}

TEST(HeroPowerUpsReturn, ChestCoinsLeftBehindComeBackAsCoins) {
  scenario::Game game;
  StartOnGround(game, 880.0, "LACH01");
  CKezo& h = hero_test::Hero();
  // The chest of ten coins at 960: walk up to it and punch it open.
  CTheGame* chest = nullptr;
  for (int i = 0; i < CTheGame::nIloscRun && !chest; ++i) {
    CTheGame* o = CTheGame::tabRun[i].lpObject;
    if (o && o->x == 960.0 && (o->GetFlags() & kKindAttacked)) chest = o;
  }
  ASSERT_NE(chest, nullptr);
  HoldWhile(game, "right", 100, [&] { return chest->x - h.dX > 28.0; });
  const std::vector<int> before = PowerUpsInPlay();
  HoldWhile(game, "punch", 60, [&] { return PowerUpsInPlay().size() < before.size() + 10; });
  Hold(game, "", 20);
  std::vector<int> coins;
  for (int r : PowerUpsInPlay())
    if (r >= g_lpLevel->object_plane().first_reserved) coins.push_back(r);
  ASSERT_GE(coins.size(), 5u) << "the chest gave out no coins";

  // Far enough to the left for them to park and go back into their records (those he did
  // not pick up on his way).
  WalkTo(game, 450.0);
  Hold(game, "", 60);
  std::vector<int> returned;
  for (int r : coins) {
    EXPECT_FALSE(InPlay(r)) << r;
    if ((*g_lpLevel)[r].is_active()) returned.push_back(r);
  }
  ASSERT_GE(returned.size(), 3u);
  for (int r : returned) EXPECT_EQ((*g_lpLevel)[r].type_number(), 1) << r;
  // Back: each is built again as a power-up (type 1 named another kind, whose builder
  // took the record and left it out).
  WalkTo(game, 900.0);
  for (int r : returned) EXPECT_TRUE(InPlay(r)) << r;
  SaveFrame(game, "chest_coins_back");
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroPowerUpsReturn, ASnakesDropLeftBehindComesBack) {
  scenario::Game game;
  StartOnGround(game, 720.0, "LAHERO02");  // the snake is built in the band beyond the view
  CKezo& h = hero_test::Hero();
  CTheGame* snake = nullptr;
  for (int i = 0; i < CTheGame::nIloscRun && !snake; ++i) {
    CTheGame* o = CTheGame::tabRun[i].lpObject;
    if (o && o != g_lpKezo && (o->GetFlags() & kKindCreature)) snake = o;
  }
  ASSERT_NE(snake, nullptr);
  h.PlaceAt(960.0, kGroundY);  // in its pen, left of it
  Hold(game, "", 10);
  // Punched as soon as it is in reach.
  for (int t = 0; t < 300 && !snake->fDead; ++t) Hold(game, snake->x - h.dX < 40.0 && t % 2 ? "punch" : "", 1);
  ASSERT_TRUE(snake->fDead);
  Hold(game, "", 30);
  int drop = 0;
  for (int r : PowerUpsInPlay())
    if (r >= g_lpLevel->object_plane().first_reserved) drop = r;
  ASSERT_GT(drop, 0) << "the snake dropped nothing";

  // Over the pen's wall and away: the drop parks and goes back into its record.
  Hold(game, "left jump", 20);
  WalkTo(game, 560.0);
  HoldWhile(game, "", 200, [&] { return InPlay(drop); });
  ASSERT_FALSE(InPlay(drop));
  EXPECT_TRUE((*g_lpLevel)[drop].is_active());
  EXPECT_EQ((*g_lpLevel)[drop].type_number(), 1);
  // Back at the pen it is built again from its record.
  WalkTo(game, 860.0);
  EXPECT_TRUE(InPlay(drop));
  SaveFrame(game, "drop_back");
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
