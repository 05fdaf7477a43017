// The hero in the game on its test level, driven by keys tick by tick: walking and braking,
// jumping and landing, the double jump over a gap, gliding, swimming, the swamp and the
// ledge. Each scenario saves a picture of its last tick.
#include <gtest/gtest.h>

#include <algorithm>

#include "hero_scenario.h"
#include "vidrane/sprite.h"

using namespace hero_test;

namespace {

const char* BodyName() { return Hero().lpBodySprite ? Hero().lpBodySprite->name : ""; }

// The highest point (smallest y) reached while the keys are held for ticks.
double Apex(scenario::Game& game, const std::string& keys, int ticks) {
  double top = Hero().dY;
  for (int t = 0; t < ticks; ++t) {
    Hold(game, keys, 1);
    top = std::min(top, Hero().dY);
  }
  return top;
}

}  // namespace

TEST(HeroMoves, WalkAcceleratesToTheTunedSpeedAndBrakes) {
  scenario::Game game;
  StartOnGround(game, 100.0);
  CKezo& h = Hero();
  const double step = h.dSpeed / h.dInertion;  // the formula, not the example
  ASSERT_GT(step, 0.0);
  const int ticks = static_cast<int>(h.dSpeed / step + 0.5);
  for (int t = 1; t <= ticks + 3; ++t) {
    Hold(game, "right", 1);
    EXPECT_DOUBLE_EQ(h.vx, std::min(h.dSpeed, t * step)) << "tick " << t;
  }
  EXPECT_TRUE(h.fRun);
  EXPECT_STREQ(BodyName(), "sprBiegR");
  SaveFrame(game, "walk");
  double before = h.vx;
  while (h.vx > 0.0) {
    Hold(game, "", 1);
    EXPECT_LT(h.vx, before);
    EXPECT_TRUE(h.vx == 0.0 || before - h.vx == step) << h.vx;
    before = h.vx;
  }
  const double stopped = h.dX;
  Hold(game, "", 5);
  EXPECT_EQ(h.dX, stopped);
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroMoves, JumpReachesItsHeightAndLands) {
  scenario::Game game;
  StartOnGround(game, 100.0);
  CKezo& h = Hero();
  const double ground = h.dY;
  const double top = Apex(game, "jump", 20);
  // JumpPower 24, Gravity 4: 24 + 20 + 16 + 12 + 8 + 4 pixels of rise.
  EXPECT_NEAR(ground - top, 84.0 + 3.0, 4.0);
  EXPECT_STREQ(BodyName(), "sprSkokR");
  Hold(game, "", 30);
  EXPECT_TRUE(h.fOnGround);
  EXPECT_FALSE(h.fJump);
  EXPECT_NEAR(h.dY, ground, 1.0);
  SaveFrame(game, "jump");
  EXPECT_EQ(game.Close(), 0);
}

// Runs at the gap from the left and jumps at its edge; with double set, strikes the jump
// key again once the double jump opens near the top.
void JumpTheGap(scenario::Game& game, bool twice) {
  CKezo& h = Hero();
  h.fDoubleJump = twice ? 1 : 0;  // the power-up that grants it
  HoldWhile(game, "right", 200, [&] { return h.dX < 500.0; });
  Hold(game, "right jump", 8);
  HoldWhile(game, "right", 40, [&] { return h.nDoubleJumpState != 2 && h.fJump; });
  if (twice) Hold(game, "right jump", 8);
  HoldWhile(game, "right", 200, [&] { return !h.fOnGround || h.fJump; });
}

TEST(HeroMoves, DoubleJumpCrossesTheGapThatASingleJumpCannot) {
  {
    scenario::Game game;
    StartOnGround(game, 300.0);
    JumpTheGap(game, false);
    EXPECT_LT(Hero().dX, 704.0);
    EXPECT_GT(Hero().dY, 500.0) << "a single jump falls into the pit";
    EXPECT_EQ(game.Close(), 0);
  }
  scenario::Game game;
  StartOnGround(game, 300.0);
  JumpTheGap(game, true);
  EXPECT_GT(Hero().dX, 704.0);
  EXPECT_NEAR(Hero().dY, kGroundY + 3.0, 2.0) << "the double jump lands on the far side";
  SaveFrame(game, "double_jump");
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroMoves, GlidingSinksSlowerThanFalling) {
  // Descent in the ticks after the top of a jump, without and with the glide.
  double sink[2] = {};
  for (int glide = 0; glide < 2; ++glide) {
    scenario::Game game;
    StartOnGround(game, 100.0);
    CKezo& h = Hero();
    h.fGlide = glide;
    Hold(game, "jump", 6);
    HoldWhile(game, "", 40, [&] { return h.vy > 0.0 || h.dJumpVelocity > 0.0; });
    if (glide) Hold(game, "jump", 1);
    const double from = h.dY;
    Hold(game, "", 6);
    sink[glide] = h.dY - from;
    if (glide) {
      EXPECT_TRUE(h.fGliding);
      EXPECT_STREQ(BodyName(), "SprSpinRight");
      SaveFrame(game, "glide");
    }
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_GT(sink[0], sink[1]);
  EXPECT_GT(sink[1], 0.0);
}

TEST(HeroMoves, SwimmingUsesTheWaterTuning) {
  scenario::Game game;
  StartOnGround(game, 900.0);
  CKezo& h = Hero();
  HoldWhile(game, "right", 100, [&] { return !h.fInWater; });
  ASSERT_TRUE(h.fInWater);
  EXPECT_EQ(h.dSpeed, h.dWaterSpeed);
  EXPECT_EQ(h.dInertion, h.dWaterInertion);
  Hold(game, "right", 30);
  EXPECT_LE(h.vx, h.dWaterSpeed);
  EXPECT_STREQ(BodyName(), "sprPlynieR");
  const double deep = h.dY;
  Hold(game, "jump", 10);
  EXPECT_LT(h.dY, deep) << "the jump key swims up";
  SaveFrame(game, "swim");
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroMoves, TheSwampSlowsTheWalkBySwampBreaks) {
  scenario::Game game;
  StartOnGround(game, 1300.0);
  CKezo& h = Hero();
  HoldWhile(game, "right", 100, [&] { return !h.fSwamp; });
  ASSERT_TRUE(h.fSwamp);
  Hold(game, "right", 10);
  ASSERT_TRUE(h.fSwamp);
  const double from = h.dX;
  Hold(game, "right", 1);
  EXPECT_NEAR(h.dX - from, h.vx / h.dSwampBreaks, 1e-9);
  EXPECT_EQ(h.dSpeed, h.dGroundSpeed);
  SaveFrame(game, "swamp");
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroMoves, StandingAtAnEdgeFacingTheGapGrabsTheLedge) {
  scenario::Game game;
  StartOnGround(game, 400.0);
  CKezo& h = Hero();
  const double edge = 512.0;
  // Walk on while braking from here would still stop short of the edge.
  auto brakeDistance = [&] {
    double d = 0, v = h.vx;
    while (v >= 0.3) {
      v = std::max(0.0, v - h.dSpeed / h.dInertion);
      if (v >= 0.3) d += v;
    }
    return d;
  };
  HoldWhile(game, "right", 200, [&] { return h.dX + h.vx + brakeDistance() < edge; });
  HoldWhile(game, "", 30, [&] { return !h.fOnLedge; });
  EXPECT_TRUE(h.fOnLedge);
  EXPECT_TRUE(h.fOnGround);
  EXPECT_STREQ(BodyName(), "SprOnEdgeR");
  SaveFrame(game, "ledge");
  EXPECT_EQ(game.Close(), 0);
}
