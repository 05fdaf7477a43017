// Spiders: walking and turning at the ends of their shelf, watching and then charging at
// a hero close ahead or turning to one far behind, and the drop that only the spider makes.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "creatures/spider.h"
#include "objects/level_objects.h"

namespace {

CSpider* SpiderOf(int record) { return dynamic_cast<CSpider*>(level_play::RunningObject(record)); }

// The free spider on the low shelf (the other "Spider" record waits in a chest).
int FreeSpider() { return level_play::RecordsOf("Spider")[1]; }

// Brings the view near the spiders' shelf: a creature is built only while its record lies
// in the band just outside the view, so the view comes there in two steps.
void ComeNear(scenario::Game& game, double x) {
  level_play::MoveHero(game, 1150, 440, 60);
  level_play::MoveHero(game, x, 440, 60);
  level_play::HeroOutOfPlay();
}

TEST(Spider, WalksItsShelfAndTurnsAtItsEnds) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  ComeNear(game, 1300);
  CSpider* spider = SpiderOf(FreeSpider());
  ASSERT_NE(spider, nullptr);
  EXPECT_EQ(spider->GetFlags(), kKindCreature);
  EXPECT_EQ(spider->dSpeed, 1.0);
  double left = 1e9, right = 0.0;
  int turns = 0, facing = spider->fFaceLeft;
  for (int i = 0; i < 600; ++i) {
    game.Run(1);
    left = std::min(left, spider->x);
    right = std::max(right, spider->x);
    if (spider->fFaceLeft != facing) ++turns;
    facing = spider->fFaceLeft;
    ASSERT_NEAR(spider->y, 400.0, 1.0) << i;  // never off its shelf
  }
  EXPECT_GE(turns, 2);
  EXPECT_GE(left, 1380.0);
  EXPECT_LE(right, 1476.0);
  EXPECT_LT(left, 1395.0);
  EXPECT_GT(right, 1460.0);
  test_frames::Save(game, "spiders");
  EXPECT_EQ(game.Close(), 0);
}

TEST(Spider, AtTheEndOfAWatchItChargesAHeroCloseAheadOrTurnsToOneFarBehind) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  ComeNear(game, 1300);
  CSpider* spider = SpiderOf(FreeSpider());
  ASSERT_NE(spider, nullptr);
  struct Case {
    double dx, dy;  // the hero from the spider, the spider facing right
    int attacks, facesLeft;
  } const cases[] = {{100.0, 0.0, 1, 0},  {50.0, 150.0, 0, 0},  {220.0, 0.0, 0, 0},
                     {-220.0, 0.0, 0, 0}, {-300.0, 0.0, 0, 1}, {-100.0, 0.0, 0, 0}};
  for (const Case& c : cases) {
    spider->fFaceLeft = 0;
    spider->fAttacking = 0;
    spider->fWatching = 1;
    spider->nFrame = 100;  // past two watch cycles
    g_lpKezo->PlaceAt(spider->x + c.dx, spider->y + c.dy);
    game.Run(1);
    EXPECT_EQ(spider->fAttacking, c.attacks) << c.dx << "," << c.dy;
    EXPECT_EQ(spider->fFaceLeft, c.facesLeft) << c.dx << "," << c.dy;
  }
  // A charge: the speed doubles once it has reached the walking speed.
  spider->fFaceLeft = 0;
  spider->fWatching = 1;
  spider->nFrame = 100;
  g_lpKezo->PlaceAt(spider->x + 100.0, spider->y);
  double fastest = 0.0;
  for (int i = 0; i < 10; ++i) {
    game.Run(1);
    fastest = std::max(fastest, spider->vx);
  }
  EXPECT_DOUBLE_EQ(fastest, spider->dSpeed * spider->dAttackAcceleration);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Spider, OnlyTheSpiderDropsAPowerUpWhenKilled) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  ComeNear(game, 1400);
  CSpider* spider = SpiderOf(FreeSpider());
  auto* two = dynamic_cast<CSpiderTwo*>(level_play::RunningObject(level_play::RecordsOf("TwoSpider")[0]));
  ASSERT_NE(spider, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->Hit(0.0, 5.0), 2);  // a weak hit stuns
  EXPECT_EQ(two->GetFlags(), kKindAttacked);
  const int before = g_nPreparedObjects;
  EXPECT_EQ(two->Hit(0.0, 100.0), 1);
  game.Run(2);
  EXPECT_EQ(g_nPreparedObjects, before);
  EXPECT_EQ(spider->Kill(3.0), 1);
  game.Run(2);
  EXPECT_EQ(g_nPreparedObjects, before + 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
