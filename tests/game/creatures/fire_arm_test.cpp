// The walking flame-thrower: it stands until its first walk cycle ends, then shoots towards
// the hero and walks on, turning at walls and ledges; its rows of flames burn out one after
// another, each lagging its neighbour, and its body and flames harm the hero. Nothing
// hurts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "creatures/fire_arm.h"
#include "objects/nut.h"
#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

using level_play::StepUntil;

TEST(FireArm, StandsUntilItShootsTowardsTheHeroAndTurnsAtTheWall) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POFT01"));
  const int record = level_play::RecordsOf("FireArm")[0];
  level_play::StepAndDraw(game, "");
  CFireArm* arm = level_play::RunningOf<CFireArm>("FireArm");
  ASSERT_NE(arm, nullptr);  // its level sprite lies in the band beyond the view
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(arm->GetFlags(), kKindHarms);
  EXPECT_EQ(arm->Hit(-3.0, 100.0), 0);
  EXPECT_EQ(arm->Kill(-3.0), 0);
  EXPECT_EQ(arm->Carry(1, arm->x, arm->y), 0.0);
  EXPECT_EQ(arm->nFrameDelay, 1);
  EXPECT_EQ(arm->fFacingLeft, 1);  // the hero is to its left
  EXPECT_EQ(arm->FlameCount(), 5);

  // Still until its walk cycle ends, then it turns to the far hero and shoots.
  ASSERT_TRUE(StepUntil(game, 100, [&] { return arm->fShooting == 1; }));
  EXPECT_EQ(arm->x, 559.0);  // its one step of the tick it turned in
  EXPECT_EQ(arm->vx, -1.0);
  EXPECT_EQ(arm->fWalking, 0);
  // It stands on the ground: its feet a few pixels into the top of it.
  EXPECT_NEAR(arm->y, 446.0, 1.0);

  // Its body harms the hero where it stands.
  level_play::MapProbe body(static_cast<int>(arm->x), static_cast<int>(arm->y) - 10);
  body.Enter();
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(body.actor, arm);

  // Walking left it meets the block (352 to 400) with its head 20 pixels ahead, and turns.
  double leftmost = arm->x;
  bool turned = false;
  for (int i = 0; i < 800 && !turned; ++i) {
    const double before = arm->vx;
    level_play::StepAndDraw(game, "");
    leftmost = std::min(leftmost, arm->x);
    turned = before < 0.0 && arm->vx > 0.0 && arm->fWalking;
  }
  ASSERT_TRUE(turned);
  EXPECT_GE(leftmost, 418.0);
  EXPECT_LE(leftmost, 424.0);
  EXPECT_NEAR(arm->y, 446.0, 1.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(FireArm, LaysARowOfHarmfulFlamesThatBurnOutOneAfterAnother) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POFT01"));
  level_play::StepAndDraw(game, "");
  CFireArm* arm = level_play::RunningOf<CFireArm>("FireArm");
  ASSERT_NE(arm, nullptr);
  ASSERT_TRUE(StepUntil(game, 2000, [&] { return arm->fFlamesOn == 1; }));
  // Laid this tick, in front of it at its sixth shooting frame.
  EXPECT_EQ(arm->fShooting, 1);
  EXPECT_EQ(arm->nFrame, CFireArm::kFlameFrame);
  const int side = arm->fFacingLeft ? -1 : 1;
  const FireArmFlame first = arm->arrayFlames[0];
  EXPECT_EQ(first.nX, static_cast<int>(arm->x + side * 30.0));
  EXPECT_EQ(first.nY, static_cast<int>(arm->y - 5.0));
  for (int i = 1; i < arm->FlameCount(); ++i) {
    EXPECT_EQ(arm->arrayFlames[i].nX, arm->arrayFlames[i - 1].nX + side * 14) << i;
    EXPECT_EQ(arm->arrayFlames[i].nY, first.nY) << i;
    EXPECT_EQ(arm->arrayFlames[i].fActive, 1) << i;
  }
  EXPECT_TRUE(test_frames::SaveShown("fire_arm"));

  // The last flame of the row harms from the moment it is laid, at frame 0.
  const FireArmFlame last = arm->arrayFlames[arm->FlameCount() - 1];
  level_play::MapProbe flame(last.nX, last.nY - 8);
  flame.Enter();
  level_play::StepAndDraw(game, "");
  // The same frame may lay the row again: count from the tick the first flame shows 1.
  ASSERT_TRUE(StepUntil(game, 4, [&] { return arm->arrayFlames[0].nFrame == 1; }));
  ASSERT_NE(flame.actor, nullptr);
  EXPECT_EQ(flame.actor, arm->lpFlameOwner);
  EXPECT_EQ(flame.actor->GetFlags(), kKindHarms);

  // Each flame goes out as its frame reaches the sprite's 12, two ticks after its neighbour.
  std::vector<int> outAt(static_cast<std::size_t>(arm->FlameCount()), -1);
  for (int tick = 1; tick < 40; ++tick) {
    for (int i = 0; i < arm->FlameCount(); ++i)
      if (!arm->arrayFlames[i].fActive && outAt[static_cast<std::size_t>(i)] < 0)
        outAt[static_cast<std::size_t>(i)] = tick;
    level_play::StepAndDraw(game, "");
  }
  for (int i = 0; i < arm->FlameCount(); ++i) EXPECT_EQ(outAt[static_cast<std::size_t>(i)], 12 + 2 * i) << i;
  EXPECT_EQ(arm->fFlamesOn, 1);  // burnt out, not cleared
  EXPECT_EQ(game.Close(), 0);
}

TEST(FireArm, StepsDownOntoTheGroundAndTurnsAtALedgeWithTheHeroNear) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POFT01"));
  level_play::StepAndDraw(game, "");
  CFireArm* arm = level_play::RunningOf<CFireArm>("FireArm");
  ASSERT_NE(arm, nullptr);
  // Standing a few pixels above the ground it steps down onto it, not up.
  level_play::HeroOutOfPlay();
  g_lpKezo->PlaceAt(700.0, 440.0);
  arm->x = 700.0;
  arm->y = 441.0;
  arm->vy = 0.0;
  double highest = arm->y;
  for (int i = 0; i < 10; ++i) {
    level_play::StepAndDraw(game, "");
    highest = std::min(highest, arm->y);
  }
  EXPECT_EQ(highest, 441.0);
  EXPECT_NEAR(arm->y, 445.0, 1.0);
  // With the hero held within 100 pixels it never shoots: it walks right to the ledge
  // at 768 and back.
  arm->vx = 1.0;
  arm->fFacingLeft = 0;
  arm->SetSprite(1);
  double rightmost = arm->x;
  bool turned = false;
  for (int i = 0; i < 300 && !turned; ++i) {
    level_play::StepAndDraw(game, "");
    rightmost = std::max(rightmost, arm->x);
    turned = arm->vx < 0.0;
  }
  ASSERT_TRUE(turned);
  EXPECT_EQ(arm->fFacingLeft, 1);
  EXPECT_EQ(arm->fShooting, 0);
  EXPECT_GE(rightmost, 762.0);
  EXPECT_LE(rightmost, 768.0);
  for (int i = 0; i < 20; ++i) level_play::StepAndDraw(game, "");
  EXPECT_LT(arm->x, rightmost - 15.0);
  EXPECT_NEAR(arm->y, 446.0, 1.0);  // it did not fall
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
