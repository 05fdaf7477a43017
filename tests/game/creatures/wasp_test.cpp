// The wasp: on its ellipse it shows the sprite of the way it moves, changing at the
// left-most and right-most points; killed, it shows the way it was knocked.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "base/sprite_labels.h"
#include "creatures/wasp.h"
#include "creatures/wasp_manager.h"
#include "figure_flyers_test_support.h"
#include "test_support.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

TEST(Wasp, ShowsTheSpriteOfTheWayItMovesFlyingAndFalling) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLMO01"));
  figure_flyers_test::WatchFrom(game, 1300.0);
  CWasp* wasp = level_play::RunningOf<CWasp>("Wasp2");
  ASSERT_NE(wasp, nullptr);
  EXPECT_EQ(wasp->nFigure, 2);
  EXPECT_EQ(wasp->nAngleSpeed, 4);
  EXPECT_EQ(wasp->dHalfX, 60.0);
  EXPECT_EQ(wasp->dHalfY, 50.0);
  EXPECT_EQ(wasp->nDisplayPriority / 1000, CWasp::kBand / 1000);
  Sprite* left = g_lpWaspManager->SpriteTable().Get("WaspSprLeft");
  Sprite* right = g_lpWaspManager->SpriteTable().Get("WaspSprRight");
  ASSERT_NE(left->phases, right->phases);  // the fixture: two facings of different lengths
  int turns = 0, lastFacing = wasp->fFacingLeft;
  for (int i = 0; i < 100; ++i) {  // more than one round at 4 degrees a tick
    game.Run(1);
    if (wasp->x != wasp->dPrevX) {
      EXPECT_EQ(wasp->fFacingLeft, wasp->x < wasp->dPrevX ? 1 : 0);
    }
    EXPECT_EQ(wasp->lpSprite, wasp->fFacingLeft ? left : right);
    if (wasp->fFacingLeft != lastFacing) {
      ++turns;
      // It turns at a side of the ellipse: at angle 90 or 270, give or take a tick.
      EXPECT_NEAR(std::abs(wasp->x - wasp->dCentreX), 60.0, 1.0);
      lastFacing = wasp->fFacingLeft;
    }
    EXPECT_LT(wasp->nFrame, left->phases);
  }
  EXPECT_GE(turns, 2);
  game.Frame();  // drops what the ticks without frames entered
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(test_frames::SaveShown("wasp"));
  // Its frame may be past the end of the sprite it has just turned to: the next tick wraps
  // it there, not at the old sprite's length.
  wasp->lpSprite = right;
  wasp->nFrame = right->phases + 1;
  game.Run(1);
  EXPECT_EQ(wasp->nFrame, 0);

  // Knocked to the right it shows its right side as soon as its fall has passed the x of
  // its last live step.
  EXPECT_EQ(wasp->Kill(3.0), 1);
  game.Run(2);
  for (int i = 0; i < 5; ++i) {
    game.Run(1);
    EXPECT_EQ(wasp->fFacingLeft, 0);
    EXPECT_EQ(wasp->lpSprite, right);
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
