// The piranha and the cannon plant: the piranha leaps from its cauldron at its interval
// and its body harms only while it is out; the plant waits, warns, and fires at its
// frame with a speed from its ring. Neither can be hurt.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "creatures/cannon_plant.h"
#include "creatures/piranha.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

TEST(Piranha, LeapsAtItsIntervalRisesSlowsAndSplashesBackIn) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLFIX01"));
  level_play::StepAndDraw(game, "");
  CPiranha* piranha = level_play::RunningOf<CPiranha>("Piranha");
  ASSERT_NE(piranha, nullptr);
  EXPECT_EQ(piranha->nInterval, 40);
  EXPECT_DOUBLE_EQ(piranha->dJumpSpeed, 6.0);  // frame 1
  EXPECT_EQ(piranha->Hit(3.0, 100.0), 0);
  EXPECT_EQ(piranha->GetFlags(), CPiranha::kCauldronKind);
  // Runs after every other object of a tick, as the hero does.
  level_play::MapProbe touch(450, 440);
  touch.Enter();
  level_play::StepAndDraw(game, "");
  ASSERT_NE(touch.actor, nullptr);
  EXPECT_EQ(touch.actor->GetFlags(), CPiranha::kCauldronKind);
  while (!piranha->fLeaping && piranha->nTicks < 100) level_play::StepAndDraw(game, "");
  ASSERT_EQ(piranha->fLeaping, 1);
  EXPECT_EQ(piranha->nTicks, 41);  // the Run on which the counter was 40 started it
  const double cauldronTop = piranha->y - 12.0;
  double highest = cauldronTop;
  int ticks = 0;
  while (piranha->fLeaping && ticks < 100) {
    highest = std::min(highest, piranha->dBodyY);
    if (ticks == 6) {
      // What the hero would meet where the body was: the harmful body, not the cauldron.
      ASSERT_NE(touch.actor, nullptr);
      EXPECT_EQ(touch.actor->GetFlags(), CPiranha::kBodyKind);
    }
    touch.MoveTo(450, static_cast<int>(piranha->dBodyY));
    level_play::StepAndDraw(game, "");
    ++ticks;
  }
  // 6 pixels a tick braked by 0.5: up for 12 ticks, down until it falls faster than 6.
  EXPECT_NEAR(cauldronTop - highest, 6.0 * 13 / 2.0 + 3.0, 4.0);
  EXPECT_EQ(ticks, 26);
  EXPECT_EQ(piranha->fSplashing, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(CannonPlant, WaitsWarnsAndFiresAtItsFrameTowardsItsTarget) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PLFIX01"));
  CCannonPlant* plant = nullptr;
  for (int i = 0; i < 300 && !plant; ++i) {
    level_play::StepAndDraw(game, "right");
    plant = level_play::RunningOf<CCannonPlant>("Dzialo");
  }
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->nShootPhase, 4);
  EXPECT_DOUBLE_EQ(plant->dMissileVX, 0.05 * (490 - 690));
  EXPECT_DOUBLE_EQ(plant->dMissileVY, -0.05 * (390 - 430));
  EXPECT_EQ(plant->Hit(3.0, 100.0), 0);
  EXPECT_EQ(plant->Kill(3.0), 0);
  EXPECT_EQ(plant->GetFlags(), 0);
  EXPECT_GE(plant->nExtraWait, 0);
  EXPECT_LT(plant->nExtraWait, 150);
  int waited = 0;
  while (!plant->fFiring && waited < 300) {
    level_play::StepAndDraw(game, "");
    ++waited;
  }
  ASSERT_EQ(plant->fFiring, 1);
  EXPECT_GE(waited, 1);
  EXPECT_LE(waited, 76 + 150);
  int firing = 0;
  while (plant->fFiring && firing < 20) {
    level_play::StepAndDraw(game, "");
    ++firing;
  }
  EXPECT_EQ(firing, 8);  // the firing animation's frames
  EXPECT_EQ(plant->nWait, 0);
  EXPECT_TRUE(test_frames::SaveShown("cannon_plant"));
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
