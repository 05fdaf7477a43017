// The eagle and the ghost as the hero meets them: the eagle patrols low enough to meet a
// jumping hero, turns, and swoops to 20 pixels above the hero and back; the ghost comes out
// only after the hero has turned his back on it, flies at him, and hides when he faces it.
// Nothing hurts either.
#include <gtest/gtest.h>

#include <algorithm>

#include "../test_frames.h"
#include "../level_play.h"
#include "creatures/eagle.h"
#include "creatures/eagle_manager.h"
#include "creatures/ghost.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

constexpr double kEagleHeight = 360.0;  // where PLFLY01 places it

TEST(Eagle, PatrolsSwoopsToJustAboveTheHeroAndCannotBeHurt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLFLY01"));
  level_play::StepAndDraw(game, "");
  CEagle* eagle = level_play::RunningOf<CEagle>("Eagle");
  ASSERT_NE(eagle, nullptr);
  EXPECT_EQ(eagle->nFacingLeft, 1);
  EXPECT_EQ(eagle->Hit(5.0, 100.0), 0);
  EXPECT_EQ(eagle->Kill(5.0), 0);
  const double startX = eagle->x;
  level_play::StepAndDraw(game, "");
  EXPECT_DOUBLE_EQ(eagle->x, startX - 2.0);
  int ticks = 0;
  while (!eagle->fSwooping && ticks < 200) {
    level_play::StepAndDraw(game, "");
    ++ticks;
  }
  ASSERT_EQ(eagle->fSwooping, 1);
  const double heroX = g_lpKezo->dX, swoopX = eagle->x;
  EXPECT_GT(eagle->x, heroX + 100.0);
  EXPECT_LT(eagle->x, heroX + 170.0);
  EXPECT_DOUBLE_EQ(eagle->dSwoopDepth, g_lpKezo->dY - 20.0 - kEagleHeight);
  double lowest = 0;
  while (eagle->fSwooping && ticks < 400) {
    level_play::StepAndDraw(game, "");
    lowest = std::max(lowest, eagle->y);
    ++ticks;
  }
  EXPECT_EQ(eagle->fPatrolling, 1);
  EXPECT_NEAR(lowest, g_lpKezo->dY - 20.0, 1.0);  // the deepest point of the half sine
  EXPECT_DOUBLE_EQ(eagle->y, kEagleHeight);               // back at its height
  EXPECT_LT(eagle->x, swoopX - 120.0);            // faster in the middle of the swoop
  // Out of the view it turns back towards the hero.
  int turned = 0;
  for (int i = 0; i < 300 && !turned; ++i) {
    level_play::StepAndDraw(game, "");
    turned = eagle->nFacingLeft == 0 && eagle->vx > 0;
  }
  EXPECT_EQ(turned, 1);
  EXPECT_EQ(game.Close(), 0);
}

// Its patrol clears the head of a hero who stands, but not of one who jumps: jumping where
// he starts, the hero meets it as it comes back over him after its swoop.
TEST(Eagle, AHeroWhoJumpsIntoItsPatrolLosesAHeart) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLFLY01"));
  const int hearts = g_lpKezo->nHearts;
  CEagle* eagle = nullptr;
  CTheGame* hurtBy = nullptr;
  for (int t = 0; t < 300 && !hurtBy; ++t) {
    level_play::StepAndDraw(game, t % 30 < 16 ? "jump" : "");
    if (!eagle) eagle = level_play::RunningOf<CEagle>("Eagle");
    if (g_lpKezo->nHearts < hearts) hurtBy = g_lpKezo->o_lpPotwor;
  }
  ASSERT_NE(eagle, nullptr);
  EXPECT_EQ(g_lpKezo->nHearts, hearts - 1) << "the eagle passed over the jumping hero";
  EXPECT_EQ(hurtBy, eagle);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Ghost, ComesOutBehindTheHerosBackAndHidesWhenHeFacesIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLFLY01"));
  CGhost* ghost = nullptr;
  for (int i = 0; i < 600 && !ghost; ++i) {
    level_play::StepAndDraw(game, "right");
    ghost = level_play::RunningOf<CGhost>("Ghost");
  }
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->fHidden, 1);
  EXPECT_EQ(ghost->Hit(5.0, 100.0), 0);
  // Walking up to it and past it, facing it first: it stays hidden while faced.
  int passedAt = -1;
  for (int i = 0; i < 600 && passedAt < 0; ++i) {
    level_play::StepAndDraw(game, "right");
    EXPECT_EQ(ghost->fHidden, 1);
    if (g_lpKezo->dX > ghost->x) passedAt = i;
  }
  ASSERT_GE(passedAt, 0);
  int hiddenTicks = 0;
  while (ghost->fHidden && hiddenTicks < 100) {
    level_play::StepAndDraw(game, "right");
    ++hiddenTicks;
  }
  EXPECT_EQ(hiddenTicks, CGhost::kBackTurnedTicks);
  EXPECT_EQ(ghost->fEmerging, 1);
  while (ghost->fEmerging) level_play::StepAndDraw(game, "");
  ASSERT_EQ(ghost->fFlying, 1);
  const double before = g_lpKezo->dX - ghost->x;
  for (int i = 0; i < 20; ++i) level_play::StepAndDraw(game, "");
  EXPECT_LT(g_lpKezo->dX - ghost->x, before);  // it comes at him
  level_play::StepAndDraw(game, "left");  // he turns round
  EXPECT_EQ(ghost->fHiding, 1);
  for (int i = 0; i < 30; ++i) level_play::StepAndDraw(game, "left");
  EXPECT_EQ(ghost->fHidden, 1);
  EXPECT_TRUE(test_frames::SaveShown("ghost"));
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
