// The cannon: landing and resting, pushed along and slowing to a stop, stopped by a wall,
// aimed through its phases, fired, and in the actor map for the hero to find.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "mechanisms/cannon.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// Starts RUSW01 with the hero out of play beside the cannon, and lets the cannon land.
CCannon* LandedCannon(scenario::Game& game) {
  if (!game.Start("RUSW01")) return nullptr;
  const std::vector<int> records = level_play::RecordsOf("Cannon");
  if (records.size() != 1) return nullptr;
  level_play::MoveHero(game, 330, 440, 60);
  level_play::HeroOutOfPlay();
  auto* cannon = dynamic_cast<CCannon*>(level_play::RunningObject(records[0]));
  if (cannon) game.Run(30);
  return cannon;
}

TEST(Cannon, LandsAndRestsOverTheGroundInTheActorMap) {
  scenario::Game game;
  CCannon* cannon = LandedCannon(game);
  ASSERT_NE(cannon, nullptr);
  EXPECT_DOUBLE_EQ(cannon->y, 445.0);  // its feet probe 3 pixels below on the ground's top
  EXPECT_DOUBLE_EQ(cannon->x, 420.0);
  EXPECT_EQ(cannon->GetFlags(), kKindCannon);
  EXPECT_EQ(cannon->AimPhases(), 31);
  EXPECT_FALSE(g_lpLevel->objects[cannon->idWLevelu].is_active());
  level_play::MapProbe hero(420, 430);
  hero.Enter();
  game.Run(1);
  EXPECT_EQ(hero.actor, cannon);
  EXPECT_EQ(cannon->nParkCountdown, CCannon::kParkTicks);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cannon, APushRollsItUntilFrictionStopsIt) {
  scenario::Game game;
  CCannon* cannon = LandedCannon(game);
  ASSERT_NE(cannon, nullptr);
  cannon->dBreaksGrnd = 0.9;
  EXPECT_EQ(cannon->Push(10.0), 0);
  EXPECT_DOUBLE_EQ(cannon->vx, 2.5);
  EXPECT_EQ(cannon->nWheelPhase, 7);  // one step back, wrapped
  int moves = 0;
  double expected = cannon->x;
  for (int k = 0; k < 40 && cannon->fPushed; ++k) {
    const double before = cannon->x;
    cannon->Push(-10.0);  // ignored while it rolls
    game.Run(1);
    if (cannon->x != before) ++moves;
    expected += 2.5 * std::pow(0.9, k);
  }
  EXPECT_EQ(moves, 17);
  EXPECT_NEAR(cannon->x, expected, 1e-9);
  EXPECT_DOUBLE_EQ(cannon->vx, 0.0);
  EXPECT_DOUBLE_EQ(cannon->y, 445.0);
  cannon->Push(0.0);  // a push of 0 counts as one from the right
  EXPECT_DOUBLE_EQ(cannon->vx, -2.5);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cannon, RollingIntoAWallStopsAtIt) {
  scenario::Game game;
  CCannon* cannon = LandedCannon(game);
  ASSERT_NE(cannon, nullptr);
  cannon->dBreaksGrnd = 1.0;  // it would roll for ever
  cannon->x = 80.0;
  cannon->Push(-10.0);
  for (int i = 0; i < 60 && cannon->fPushed; ++i) game.Run(1);
  EXPECT_FALSE(cannon->fPushed);
  // The wall's face is at x 16; the wall probe reaches 30 to the left of the cannon.
  EXPECT_GE(cannon->x - 30.0, 15.0);
  EXPECT_LT(cannon->x - 30.0, 18.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cannon, AimsThroughItsPhasesAndFires) {
  scenario::Game game;
  CCannon* cannon = LandedCannon(game);
  ASSERT_NE(cannon, nullptr);
  cannon->LightFuse();
  EXPECT_TRUE(cannon->FuseLit());
  for (int i = 0; i < 40; ++i) cannon->AimNext();
  EXPECT_EQ(cannon->Aim(), 30);
  EXPECT_DOUBLE_EQ(cannon->dSparksX, cannon->x + 20);
  EXPECT_DOUBLE_EQ(cannon->dSparksY, cannon->y - 7);
  for (int i = 0; i < 40; ++i) cannon->AimPrev();
  EXPECT_EQ(cannon->Aim(), 0);
  for (int i = 0; i < 15; ++i) cannon->AimNext();
  game.Run(1);
  EXPECT_TRUE(test_frames::Save(game, "cannon_fuse"));
  EXPECT_DOUBLE_EQ(cannon->Shoot(), 15.0 / 31.0);
  EXPECT_FALSE(cannon->FuseLit());
  EXPECT_TRUE(cannon->fFiring);
  EXPECT_DOUBLE_EQ(cannon->dFireX, cannon->x - 1);
  EXPECT_DOUBLE_EQ(cannon->dFireY, cannon->y - 48);
  // The fire shows through its frames once, where it was fired, while the cannon rolls on.
  const double fireX = cannon->dFireX;
  cannon->Push(10.0);
  int firing = 0;
  for (int i = 0; i < 20 && cannon->fFiring; ++i, ++firing) game.Run(1);
  EXPECT_EQ(firing, 6);
  EXPECT_DOUBLE_EQ(cannon->dFireX, fireX);
  EXPECT_DOUBLE_EQ(cannon->dSparksX, cannon->x + 21);  // the fuse's place moved with it
  cannon->StopFuse();
  EXPECT_EQ(game.Close(), 0);
}

// A platform that moves its riders one pixel a tick to the right and counts the steps on it.
class Lift : public CTheGame {
 public:
  Lift(Sprite* sprite, int px, int py) : m_lpSprite(sprite) {
    x = px;
    y = py;
    nKindFlags = kKindCarrier | kKindSteppedOn;
  }
  int Run(Cmanager* platforms, Cmanager*) override {
    if (platforms) platforms->write(static_cast<int>(x), static_cast<int>(y), *m_lpSprite, 0, 0, this, 0);
    return 0;
  }
  double GetVX() override { return 1.0; }
  double GetVY() override { return 0.0; }
  void OnSteppedOn() override { ++steppedOn; }
  int steppedOn = 0;

 private:
  Sprite* m_lpSprite;
};

TEST(Cannon, RidesAPlatformItStandsOnAndStepsOnIt) {
  scenario::Game game;
  CCannon* cannon = LandedCannon(game);
  ASSERT_NE(cannon, nullptr);
  int shelfSprite = 0;
  for (int n : level_play::RecordsOf("shelf"))
    if (g_lpLevel->objects[n].param2 == 1 && g_lpLevel->objects[n].y == 448) shelfSprite = g_lpLevel->objects[n].sprite;
  ASSERT_NE(shelfSprite, 0);
  // Runs before the cannon and covers the ground under it.
  Lift lift(&g_lpLevel->sprites.soper(shelfSprite), 380, 448);
  CTheGame::WpiszSieDoRun(0, 380, 448, nullptr, 0, &lift, 1);
  game.Run(1);
  const double x = cannon->x;
  game.Run(10);
  EXPECT_DOUBLE_EQ(cannon->x, x + 10.0);
  EXPECT_DOUBLE_EQ(cannon->y, 445.0);
  EXPECT_GE(lift.steppedOn, 10);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cannon, ParksOutOfViewAndIsBuiltAgainWhereTheLevelPutIt) {
  scenario::Game game;
  CCannon* cannon = LandedCannon(game);
  ASSERT_NE(cannon, nullptr);
  cannon->Push(10.0);
  game.Run(20);
  EXPECT_GT(cannon->x, 430.0);
  // A frame after each tick empties the display list, as in the game.
  for (int i = 0; i < 900 && level_play::RunPriority(cannon) != -1; ++i) {
    level_play::MoveHero(game, 1200, 440, 1);
    game.Frame();
  }
  ASSERT_EQ(level_play::RunPriority(cannon), -1);
  EXPECT_TRUE(g_lpLevel->objects[cannon->idWLevelu].is_active());
  for (int i = 0; i < 400 && level_play::RunPriority(cannon) < 0; ++i) {
    level_play::MoveHero(game, 330, 440, 1);
    game.Frame();
  }
  ASSERT_GE(level_play::RunPriority(cannon), 0);
  EXPECT_NEAR(cannon->x, 420.0, 0.01);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
