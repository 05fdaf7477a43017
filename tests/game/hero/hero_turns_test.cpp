// Turning on the keys: a reversal struck while a turn still runs, left for one tick and
// right for the next, ends in a walk to the right, not in two turns at once that hold the
// hero where he stands.
#include <gtest/gtest.h>

#include "hero_scenario.h"

using namespace hero_test;

namespace {

TEST(HeroTurns, AQuickReversalStillWalksTheOtherWay) {
  scenario::Game game;
  StartOnGround(game, 300.0);
  CKezo& h = hero_test::Hero();
  ASSERT_FALSE(h.fFacingLeft);
  Hold(game, "left", 1);
  EXPECT_TRUE(h.fTurnLeft);
  Hold(game, "right", 1);
  EXPECT_FALSE(h.fTurnLeft && h.fTurnRight) << "two turns at once";
  const double from = h.dX;
  Hold(game, "right", 40);
  EXPECT_FALSE(h.fFacingLeft);
  EXPECT_GT(h.dX - from, 40.0) << "the hero stood still";
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
