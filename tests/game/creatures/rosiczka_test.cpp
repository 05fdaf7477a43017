// The sundew: hidden, drawn but out of reach; it shows at random, snaps only at a hero just
// to its left, hides again; a kill or hit fells it, it lies stunned for one or more
// cycles, grows back and hides. It never dies.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "creatures/rosiczka.h"
#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

constexpr double kPlantX = 1100.0;

using level_play::StepUntil;

class Rosiczka : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("POFT01"));
    level_play::MoveHero(game, kPlantX - 50.0, 440.0, 100);
    level_play::HeroOutOfPlay();
    level_play::StepAndDraw(game, "");
    plant = level_play::RunningOf<CRosiczka>("Rosiczka");
    ASSERT_NE(plant, nullptr);
  }
  void TearDown() override { EXPECT_EQ(game.Close(), 0); }

  scenario::Game game;
  CRosiczka* plant = nullptr;
  // The hero's touch at the plant's body; it stays in the run list until the game closes.
  level_play::MapProbe touch{static_cast<int>(kPlantX), 0};
};

TEST_F(Rosiczka, ShowsAtRandomSnapsAtTheHeroOnItsLeftAndHidesOutOfReachWhenIdle) {
  EXPECT_EQ(plant->x, kPlantX);
  EXPECT_EQ(plant->GetFlags(), kKindCreature);
  EXPECT_EQ(plant->nFrameDelay, 1);
  // Idle it is drawn, but the hero can neither touch nor hit it.
  touch.MoveTo(static_cast<int>(kPlantX), static_cast<int>(plant->y) - 10);
  touch.Enter();
  int idleTicks = 0;
  for (int i = 0; i < 200; ++i) {
    level_play::StepAndDraw(game, "");
    if (!plant->IsIdle()) continue;
    ++idleTicks;
    EXPECT_EQ(touch.actor, nullptr);
    EXPECT_EQ(plant->nFrame, 0);
  }
  EXPECT_GT(idleTicks, 0);

  ASSERT_TRUE(StepUntil(game, 1000, [&] { return plant->fShow == 1; }));
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(touch.actor, plant);
  ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->fShow == 0; }));
  EXPECT_EQ(plant->fAttack, 1);  // the hero stands 50 pixels to its left
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(touch.actor, plant);
  EXPECT_TRUE(test_frames::SaveShown("rosiczka"));
  ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->fAttack == 0; }));
  EXPECT_EQ(plant->fHide, 1);
  ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->fHide == 0; }));
  EXPECT_TRUE(plant->IsIdle());
}

TEST_F(Rosiczka, AttacksOnlyAHeroStrictlyWithin150PixelsToItsLeft) {
  const struct {
    double offset;  // the hero's x less the plant's
    int attacks;
  } cases[] = {{-50.0, 1}, {-1.0, 1}, {-149.0, 1}, {0.0, 0}, {30.0, 0}, {-150.0, 0}, {-200.0, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(StepUntil(game, 200, [&] { return plant->IsIdle() != 0; })) << c.offset;
    g_lpKezo->PlaceAt(kPlantX + c.offset, 440.0);
    plant->fShow = 1;
    plant->SetSprite();
    ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->fShow == 0; })) << c.offset;
    EXPECT_EQ(plant->fAttack, c.attacks) << c.offset;
    EXPECT_EQ(plant->fHide, 1 - c.attacks) << c.offset;
  }
}

TEST_F(Rosiczka, AKillFellsItStunsItAtLeastOnceAndItGrowsBackAndHides) {
  // The hero, just left of it and facing it, punches it while it shows.
  ASSERT_TRUE(StepUntil(game, 1000, [&] { return plant->fShow == 1; }));
  g_lpKezo->fInCannon = 0;
  g_lpKezo->PlaceAt(kPlantX - 24.0, 440.0);
  for (int i = 0; i < 20 && !plant->fFall; ++i) level_play::StepAndDraw(game, i < 2 ? "right" : "punch");
  EXPECT_EQ(plant->fFall, 1);
  EXPECT_EQ(plant->fShow, 0);
  level_play::HeroOutOfPlay();
  EXPECT_EQ(plant->Hit(2.0, 5.0), 1);
  touch.MoveTo(static_cast<int>(kPlantX), static_cast<int>(plant->y) - 10);
  touch.Enter();
  ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->fStun == 1; }));
  EXPECT_EQ(plant->fFall, 0);
  EXPECT_EQ(touch.actor, nullptr);  // fallen, it is out of reach
  // Stunned for one whole cycle (six frames of two ticks, and the tick that starts it),
  // then for whole cycles more while the random draws come out even.
  int stunned = 0;
  while (plant->fStun && stunned < 1000) {
    level_play::StepAndDraw(game, "");
    ++stunned;
    EXPECT_EQ(touch.actor, nullptr);
  }
  EXPECT_GE(stunned, 13);
  EXPECT_EQ((stunned - 13) % 12, 0) << stunned;
  EXPECT_EQ(plant->fGrow, 1);
  ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->fGrow == 0; }));
  EXPECT_EQ(plant->fHide, 1);
  ASSERT_TRUE(StepUntil(game, 100, [&] { return plant->IsIdle() != 0; }));
  EXPECT_EQ(plant->Kill(0.0), 1);  // out of reach, a direct kill still fells it
  EXPECT_EQ(plant->fFall, 1);
  EXPECT_EQ(plant->fDead, 0);
}

}  // namespace
