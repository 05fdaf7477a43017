// Fixed ropes and wheels: in the platform map with their kinds, a rope's frame taken modulo
// its sprite, a wheel's frames turning both ways, and the rim speed that carries a rider.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "mechanisms/rope.h"
#include "mechanisms/wheel.h"
#include "vidrane/sprite.h"

namespace {

TEST(Rope, StandsInThePlatformMapAsAClimbableRope) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUSW01"));
  const std::vector<int> ropes = level_play::RecordsOf("Lina");
  ASSERT_EQ(ropes.size(), 1u);
  level_play::MoveHero(game, 760, 440);
  auto* rope = dynamic_cast<CRope*>(level_play::RunningObject(ropes[0]));
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->GetFlags(), kKindRope);
  EXPECT_EQ(rope->GetX(), 820.0);  // the climbing hero takes it
  EXPECT_EQ(rope->nDisplayPriority / 1000, 7);
  level_play::MapProbe probe(820, 300);
  probe.Enter();
  game.Run(1);
  EXPECT_EQ(probe.platform, rope);
  // A frame beyond the sprite's count is taken modulo it.
  rope->nFrame = 5;
  EXPECT_EQ(rope->Frame(), 5 % rope->m_lpSprite->phases);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Wheel, RimSpeedIsAcrossTheLineToTheHero) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUSW01"));
  CWheel wheel;
  wheel.x = 500.0;
  wheel.y = 300.0;
  struct Case {
    int direction;
    double hx, hy;
    double vx, vy;
  } const cases[] = {
      {1, 500, 250, -1.5, 0.0},  // on top, turning up: carried left
      {1, 550, 300, 0.0, -1.5},  // at the right: carried up
      {0, 500, 250, 1.5, 0.0},   // the other way round
      {0, 550, 300, 0.0, 1.5},
      {1, 500, 300, 0.0, 0.0},   // at the centre nothing is carried
  };
  for (const Case& c : cases) {
    wheel.fFacingLeft = c.direction;
    g_lpKezo->dX = c.hx;
    g_lpKezo->dY = c.hy;
    EXPECT_NEAR(wheel.GetVX(), c.vx, 1e-12) << c.direction << " " << c.hx << "," << c.hy;
    EXPECT_NEAR(wheel.GetVY(), c.vy, 1e-12) << c.direction << " " << c.hx << "," << c.hy;
  }
  g_lpKezo->dX = 530.0;
  g_lpKezo->dY = 260.0;
  EXPECT_NEAR(std::hypot(wheel.GetVX(), wheel.GetVY()), 1.5, 1e-12);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Wheel, TurnsItsFramesBothWaysAndCarriesTheHeroOnTop) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUSW01"));
  const std::vector<int> wheels = level_play::RecordsOf("Wheel");
  ASSERT_EQ(wheels.size(), 1u);
  level_play::MoveHero(game, 530, 440);
  auto* wheel = dynamic_cast<CWheel*>(level_play::RunningObject(wheels[0]));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->GetFlags(), kKindShelf1);
  const int frames = wheel->m_lpSprite->phases;
  ASSERT_EQ(frames, 8);
  // Turning up: from the last frame to 0; turning down: from 0 to the last.
  wheel->nFrame = frames - 1;
  game.Run(1);
  EXPECT_EQ(wheel->nFrame, 0);
  wheel->fFacingLeft = 0;
  game.Run(1);
  EXPECT_EQ(wheel->nFrame, frames - 1);
  wheel->fFacingLeft = 1;
  level_play::MapProbe probe(640, 400);
  probe.Enter();
  game.Run(1);
  EXPECT_EQ(probe.platform, wheel);
  // Stood on its top, the hero is carried to the left.
  g_lpKezo->PlaceAt(640.0, 375.0);
  for (int i = 0; i < 3; ++i) {
    game.Run(1);
    game.Frame();
  }
  const double startX = g_lpKezo->dX;
  for (int i = 0; i < 10; ++i) {
    game.Run(1);
    game.Frame();
  }
  EXPECT_LT(g_lpKezo->dX, startX - 5.0);
  EXPECT_TRUE(test_frames::Save(game, "wheel_rope"));
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
