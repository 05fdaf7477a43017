// Walking on the ground: acceleration to the tuned speed, braking, standing.
#include <gtest/gtest.h>

#include "hero_scenario.h"

using namespace hero_test;

// Prints the hero's position, speed and flags after each of 12 ticks of walking, 10 without keys
// and 40 of a jump; these numbers are for reading, not checked.
TEST(HeroWalk, ProbeLanding) {
  scenario::Game game;
  StartOnGround(game);
  CKezo& h = Hero();
  std::printf("landed at %.2f %.2f speed %.3f inertion %.3f\n", h.dX, h.dY, h.dSpeed, h.dInertion);
  for (int t = 0; t < 12; ++t) {
    Hold(game, "right", 1);
    std::printf("t%d x %.2f y %.2f vx %.3f run %d ground %d\n", t, h.dX, h.dY, h.vx, h.fRun, h.fOnGround);
  }
  for (int t = 0; t < 10; ++t) {
    Hold(game, "", 1);
    std::printf("b%d x %.2f y %.2f vx %.3f run %d ground %d\n", t, h.dX, h.dY, h.vx, h.fRun, h.fOnGround);
  }
  for (int t = 0; t < 40; ++t) {
    // Jump is held for ticks 0 to 19 and released for 20 to 39.
    Hold(game, t < 20 ? "jump" : "", 1);
    std::printf("j%d x %.2f y %.2f vy %.3f jv %.2f jump %d air %d ground %d dj %d\n", t, h.dX, h.dY, h.vy,
                h.dJumpVelocity, h.fJump, h.fInAir, h.fOnGround, h.nDoubleJumpState);
  }
  SaveFrame(game, "probe");
  EXPECT_EQ(game.Close(), 0);
}
