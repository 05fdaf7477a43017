// Boxes: a box falls no faster than its greatest speed, bounces, slides to a stop, is
// carried with its weight, knocks over what it is thrown into and comes back where it was
// left.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "carry_test_support.h"
#include "../map_probe.h"
#include "objects/box.h"

namespace {

using carry_test::WaitFor;

// Starts the sample level and waits for its box to settle on the ground.
CBox* SettledBox(scenario::Game& game, int* record) {
  *record = level_play::RecordsOf("Box").at(0);
  level_play::HeroOutOfPlay();
  CBox* box = WaitFor<CBox>(game, *record);
  if (box) game.Run(80);
  return box;
}

TEST(Boxes, ABoxFallsNoFasterThanItsGreatestSpeedBouncesAndIsCarriedWithItsWeight) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Box").at(0);
  CBox* box = WaitFor<CBox>(game, record);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetFlags(), kKindBox);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  double fastest = 0.0;
  bool rose = false;
  for (int i = 0; i < 80; ++i) {
    game.Run(1);
    fastest = std::min(fastest, box->vy);
    rose = rose || (box->y > 440.0 && box->vy > 0.0);
  }
  EXPECT_GE(fastest, -6.0);
  EXPECT_TRUE(rose);
  EXPECT_NEAR(box->y, 448.0, 2.0);
  EXPECT_EQ(box->vy, 0.0);
  const double rest = box->y;
  game.Run(10);
  EXPECT_EQ(box->y, rest);  // at rest it neither sinks nor jumps
  level_play::MapProbe look(static_cast<int>(box->x), static_cast<int>(box->y) - 5);
  look.Enter(level_play::MapProbe::kAfterTheHero);
  game.Run(1);
  EXPECT_EQ(look.actor, box);
  test_frames::SaveNextTick(game, "box");
  // Carried it weighs what its record says and is not in the actor map.
  EXPECT_EQ(box->Carry(0, box->x, box->y), 3.0);
  game.Run(1);
  EXPECT_EQ(look.actor, nullptr);
  box->Throw(g_lpActorMap, 0, 8.0, 0.0);
  EXPECT_EQ(box->vx, 8.0);
  const double from = box->x;
  game.Run(120);
  EXPECT_GT(box->x, from + 20.0);
  EXPECT_EQ(box->vx, 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Boxes, LandingsAndSlidingFollowTheirThresholds) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  int record = 0;
  CBox* box = SettledBox(game, &record);
  ASSERT_NE(box, nullptr);
  const double ground = box->y;
  struct Landing {
    double vy, bounce;
  } landings[] = {{-1.9, 0.0}, {-4.0, 2.0}};
  for (const Landing& c : landings) {
    box->y = ground;
    box->vx = 0.0;
    box->vy = c.vy;
    game.Run(1);
    EXPECT_EQ(box->dBounce, c.bounce) << c.vy;
    game.Run(40);
  }
  struct Slide {
    double vx, after;
  } slides[] = {{0.49, 0.0}, {0.6, 0.6 / 1.1}};
  for (const Slide& c : slides) {
    box->y = ground;
    box->vy = 0.0;
    box->vx = c.vx;
    game.Run(1);
    EXPECT_NEAR(box->vx, c.after, 1e-9) << c.vx;
    game.Run(20);
  }
  // Left at the level's edge it comes back at x 1.
  box->x = 0.4;
  box->ReturnToLevel();
  EXPECT_EQ(g_lpLevel->objects[record].x, 1);
  EXPECT_EQ(g_lpLevel->objects[record].y, static_cast<int>(box->y));
  EXPECT_TRUE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Boxes, AThrownBoxKnocksOverTwoCreaturesAndBouncesBackOnce) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  int record = 0;
  CBox* box = SettledBox(game, &record);
  ASSERT_NE(box, nullptr);
  Sprite* sprite = carry_test::RecordSprite(record);
  // One above the other: the box meets both in the same tick. The upper one writes last, so
  // the rows they share, the only ones the box reaches of it, are its own.
  carry_test::Target first(sprite, box->x + 40.0, box->y), second(sprite, box->x + 40.0, box->y - 12.0);
  first.Enter(1);
  second.Enter(2);
  box->Throw(g_lpActorMap, 0, 6.0, 0.0);
  double before = 0.0;
  for (int i = 0; i < 30 && first.kills == 0; ++i) {
    before = box->vx;
    game.Run(1);
  }
  ASSERT_EQ(first.kills, 1);
  EXPECT_EQ(second.kills, 1);
  EXPECT_LT(first.lastKillVx, 0.0);  // each takes the box's speed turned round
  EXPECT_LT(box->vx, 0.0);           // and the box turned once: two thirds, less friction
  EXPECT_GE(box->vx / before, -0.6667);
  EXPECT_LE(box->vx / before, -0.6);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace

namespace {

TEST(Boxes, TheHeroCrouchesForABoxCarriesItSlowedByItsWeightAndThrowsIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Box").at(0);
  level_play::MoveHero(game, 300, 440, 60);
  CBox* box = carry_test::WaitFor<CBox>(game, record);
  ASSERT_NE(box, nullptr);
  game.Run(60);
  game.Play(scenario::Script("0-30: right"));
  level_play::MoveHero(game, box->x - 12.0, 440, 10);
  game.Run(20);
  CKezo& hero = *g_lpKezo;
  game.Play(scenario::Script("0-15: down"));
  game.Run(20);
  ASSERT_EQ(hero.o_lpDzwigam, box) << "the hero at " << hero.dX << ", the box at " << box->x;
  EXPECT_EQ(hero.dCarryWeight, 3.0);
  EXPECT_EQ(box->fCarried, 1);
  game.Play(scenario::Script("0: punch"));
  game.Run(2);
  EXPECT_EQ(hero.o_lpDzwigam, nullptr);
  EXPECT_EQ(box->fCarried, 0);
  EXPECT_GT(box->vx, 0.0);  // thrown the way the hero faces
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
