// Bombs: a lying bomb is carried, dropped and picked up again; thrown with a speed it
// explodes where it lands, killing what is within its reach and stunning the rest, holding
// the camera while the explosion plays, and it never comes back.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "base/camera.h"
#include "carry_test_support.h"
#include "objects/bomb.h"

namespace {

using carry_test::WaitFor;

// The lying bomb of the sample level, settled on the ground.
CBomb* LyingBomb(scenario::Game& game, int* record) {
  const std::vector<int> bombs = level_play::RecordsOf("Bomb");
  if (bombs.size() != 3u) return nullptr;
  *record = bombs[0];
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, 1000, 440, 80);
  CBomb* bomb = WaitFor<CBomb>(game, *record);
  if (bomb) game.Run(40);
  return bomb;
}

TEST(Bombs, ALyingBombIsCarriedDroppedAndPickedUpAgain) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  int record = 0;
  CBomb* bomb = LyingBomb(game, &record);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->GetFlags(), kKindAttacked);
  // The record of another item leaves the level and places nothing.
  const int other = level_play::RecordsOf("Bomb")[1];
  EXPECT_FALSE(g_lpLevel->objects[other].is_active());
  EXPECT_EQ(level_play::RunningObject(other), nullptr);
  test_frames::SaveNextTick(game, "bombs");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(bomb->Carry(0, bomb->x, bomb->y - 30.0), 2.0);
    game.Run(1);
    bomb->Throw(g_lpActorMap, 0, 0.0, 0.0);
    game.Run(60);
    EXPECT_EQ(bomb->fExploding, 0);
    EXPECT_EQ(bomb->fArmed, 0);
    EXPECT_EQ(level_play::RunPriority(bomb), CBomb::kRunPriority);
  }
  // A bomb off screen goes back to its record.
  for (int i = 0; i < 200 && level_play::RunPriority(bomb) != -1; ++i) level_play::MoveHero(game, 2000, 440, 1);
  EXPECT_EQ(level_play::RunPriority(bomb), -1);
  EXPECT_TRUE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Bombs, LandingsBounceOnlyAboveTheirThreshold) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  int record = 0;
  CBomb* bomb = LyingBomb(game, &record);
  ASSERT_NE(bomb, nullptr);
  const double ground = bomb->y;
  struct Case {
    double vy, bounce;
  } cases[] = {{-10.0, 4.0}, {-1.0, 0.0}};  // gravity 0.5: bounces below 0.6 die
  for (const Case& c : cases) {
    bomb->y = ground;
    bomb->vy = c.vy;
    game.Run(1);
    EXPECT_NEAR(bomb->dBounce, c.bounce, 1e-9) << c.vy;
    game.Run(40);
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(Bombs, AnArmedBombKillsWithinItsReachStunsTheRestAndIsGone) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  int record = 0;
  CBomb* bomb = LyingBomb(game, &record);
  ASSERT_NE(bomb, nullptr);
  Sprite* sprite = carry_test::RecordSprite(record);
  const double reach = 80.0;  // "Zasieg" of the sample data
  carry_test::Target inside(sprite, bomb->x + reach - 1.0, bomb->y), outside(sprite, bomb->x - reach - 1.0, bomb->y),
      parked(sprite, 5000.0, 400.0);
  inside.Enter();
  outside.Enter();
  parked.nParkCountdown = 100000;  // far away and asleep
  CTheGame::WpiszSieDoRun(kRunParked, 5000, 400, sprite, 0, &parked, 1);
  const double x = bomb->x, y = bomb->y;
  bomb->fArmed = 1;  // as after a throw with a speed, landing where it lies
  game.Run(1);
  ASSERT_EQ(bomb->fExploding, 1);
  EXPECT_EQ(inside.hits, std::vector<double>{100.0});
  EXPECT_EQ(outside.hits, std::vector<double>{2.0});
  EXPECT_EQ(parked.hits, std::vector<double>{2.0});
  test_frames::SaveNextTick(game, "explosion");
  int ticks = 2;  // the explosion's tick and the frame's
  for (; ticks < 20 && level_play::RunPriority(bomb) != kRunParked; ++ticks) {
    game.Run(1);
    EXPECT_TRUE(g_lpCamera->IsHolding());
    EXPECT_EQ(bomb->x, x);
    EXPECT_EQ(bomb->y, y);
  }
  EXPECT_EQ(ticks, 7);  // parked on the last of the explosion's 8 frames
  game.Run(2);
  EXPECT_EQ(level_play::RunPriority(bomb), -1);
  EXPECT_EQ(inside.hits.size(), 1u);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Bombs, TheHeroPicksABombUpAndItsThrowExplodesAtTheFirstLandingWithoutABounce) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Bomb").at(0);
  level_play::MoveHero(game, 1000, 440, 80);
  CBomb* bomb = WaitFor<CBomb>(game, record);
  ASSERT_NE(bomb, nullptr);
  game.Run(40);
  game.Play(scenario::Script("0-30: right"));
  level_play::MoveHero(game, bomb->x - 12.0, 440, 10);
  game.Run(20);
  CKezo& hero = *g_lpKezo;
  game.Play(scenario::Script("0-15: down"));
  game.Run(20);
  ASSERT_EQ(hero.o_lpDzwigam, bomb) << "the hero at " << hero.dX << ", the bomb at " << bomb->x;
  EXPECT_EQ(hero.dCarryWeight, 2.0);
  game.Play(scenario::Script("0: punch"));
  EXPECT_EQ(hero.o_lpDzwigam, nullptr);
  EXPECT_EQ(bomb->fArmed, 1);
  EXPECT_GT(bomb->vx, 0.0);
  for (int i = 0; i < 60 && !bomb->fExploding; ++i) game.Run(1);
  ASSERT_EQ(bomb->fExploding, 1);
  EXPECT_EQ(bomb->vy, 0.0);
  EXPECT_EQ(bomb->dBounce, 0.0);
  for (int i = 0; i < 20 && level_play::RunPriority(bomb) != -1; ++i) game.Run(1);
  EXPECT_EQ(level_play::RunPriority(bomb), -1);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());  // gone for good
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
