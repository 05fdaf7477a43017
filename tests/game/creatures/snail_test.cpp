// The snail: creeping in steps, striking at the hero in range, turning at ledges with a
// pause, stunned by a first Kill and killed by one after two stun cycles, carried.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "creatures/snail.h"
#include "creatures/snail_manager.h"
#include "objects/level_objects.h"
#include "objects/power_up.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

CSnail* SnailOf(int record) { return dynamic_cast<CSnail*>(level_play::RunningObject(record)); }

// A started POMI01 with the hero out of play beside the ground snail.
class SnailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("POMI01"));
    const std::vector<int> snails = level_play::RecordsOf("Snail");
    ASSERT_EQ(snails.size(), 2u);
    shelf = snails[0];
    ground = snails[1];
    level_play::HeroOutOfPlay();
    level_play::MoveHero(game, 1050, 440, 150);
    snail = SnailOf(ground);
    ASSERT_NE(snail, nullptr);
  }
  void TearDown() override { EXPECT_EQ(game.Close(), 0); }
  // Holds the hero at a distance from the snail's drawn position.
  void HeroAt(double dx, int ticks) {
    for (int i = 0; i < ticks; ++i) level_play::MoveHero(game, snail->dDrawX + dx, snail->y, 1);
  }

  level_play::MapProbe probe{0, 0};  // outlives the game's run list
  scenario::Game game;
  int shelf = 0, ground = 0;
  CSnail* snail = nullptr;
};

TEST_F(SnailTest, CreepsSmoothlyAndIsDrawnInStepsOfItsAux) {
  EXPECT_DOUBLE_EQ(snail->dStep, 3.0);
  EXPECT_DOUBLE_EQ(snail->dCreepSpeed, 0.75);  // 3 over a four-frame walk
  EXPECT_EQ(snail->GetFlags(), kKindCreature);
  const double drawn = snail->dDrawX;
  std::vector<double> xs;
  for (int i = 0; i < 40; ++i) {
    level_play::MoveHero(game, 1050, 440, 1);
    const double steps = (drawn - snail->dDrawX) / 3.0;
    EXPECT_DOUBLE_EQ(steps, std::round(steps)) << i;
    xs.push_back(snail->x);
  }
  EXPECT_LT(snail->dDrawX, drawn - 20.0);  // it crept toward the hero, 3 pixels a cycle
  EXPECT_NEAR(xs[1] - xs[2], 0.75, 1e-9);
}

TEST_F(SnailTest, StrikesWhenTheHeroIsStrictlyBetweenThirtyAndAHundredAway) {
  snail->dStep = snail->dCreepSpeed = 0.0;  // it stands where it is
  snail->vx = 0.0;
  struct Case {
    double dx;
    bool strikes;
  } const cases[] = {{-100.0, false}, {-30.0, false}, {100.0, false}, {-99.0, true}, {-31.0, true}};
  for (const Case& c : cases) {
    snail->fAttacking = 0;
    snail->nAttackPause = 0;
    int struck = 0;
    for (int i = 0; i < 12 && !struck; ++i) {
      HeroAt(c.dx, 1);
      struck = snail->fAttacking;
    }
    EXPECT_EQ(struck != 0, c.strikes) << c.dx;
    if (struck) {
      EXPECT_EQ(snail->vx, 0.0);
      EXPECT_EQ(snail->fFaceLeft, c.dx < -60.0 ? 1 : snail->fFaceLeft);
      HeroAt(c.dx, snail->lpSprite->phases);  // one attack cycle
      EXPECT_EQ(snail->fAttacking, 0) << c.dx;
    }
  }
}

TEST_F(SnailTest, AFirstKillStunsASecondWithinTwoStunCyclesChangesNothingThenOneKills) {
  EXPECT_EQ(snail->Kill(10.0), 1);
  EXPECT_EQ(snail->fStunned, 1);
  EXPECT_EQ(snail->vx, 0.0);
  EXPECT_EQ(snail->GetFlags(), kKindAttacked);
  HeroAt(-150.0, 3);
  EXPECT_EQ(snail->Kill(10.0), 1);
  EXPECT_EQ(snail->fDead, 0);
  EXPECT_EQ(snail->fStunSettled, 0);
  const int cycles = 2 * snail->lpSprite->phases;
  HeroAt(-150.0, cycles + 1);
  ASSERT_EQ(snail->fStunSettled, 1);
  const int reserved = g_lpLevel->object_plane().first_reserved;
  const int shootIndex = g_nPreparedObjects;
  EXPECT_EQ(snail->Kill(-10.0), 1);
  EXPECT_EQ(snail->fDead, 1);
  EXPECT_EQ(snail->vy, 6.0);  // "KillJumpPower"
  game.Run(1);
  EXPECT_EQ(g_nPreparedObjects, shootIndex + 1);
  EXPECT_NE(dynamic_cast<CPowerUp*>(level_play::RunningObject(reserved + shootIndex)), nullptr);
  EXPECT_EQ(snail->Kill(-10.0), 1);  // dead: nothing more
  game.Run(1);
  EXPECT_EQ(g_nPreparedObjects, shootIndex + 1);
}

TEST_F(SnailTest, TurnsAtALedgeAndLetsItsNextFiveStrikesPass) {
  // The hero stands within striking range of the shelf's right end (992).
  CSnail* up = SnailOf(shelf);
  ASSERT_NE(up, nullptr);
  ASSERT_EQ(up->fFaceLeft, 0);
  int i = 0;
  for (; i < 800 && up->fFaceLeft == 0; ++i) level_play::MoveHero(game, 1050, 440, 1);
  ASSERT_EQ(up->fFaceLeft, 1);
  EXPECT_GT(up->dDrawX, 980.0);  // turned at the ledge, still on the shelf
  EXPECT_NEAR(up->y, 400.0, 2.0);
  EXPECT_EQ(up->nAttackPause, 4);  // five, less the cycle start of the turn itself
  int ticks = 0;
  for (; ticks < 100 && !up->fAttacking; ++ticks) level_play::MoveHero(game, 1050, 440, 1);
  EXPECT_EQ(ticks, 5 * 4);  // five more four-frame cycles: four pass, the fifth strikes
}

TEST_F(SnailTest, ACarriedSnailIsInTheActorMapEveryTick) {
  snail->Kill(0.0);
  probe.MoveTo(1100, 380);
  probe.Enter(level_play::MapProbe::kLast);
  for (int i = 0; i < 5; ++i) {
    snail->Carry(0, 1100.0, 384.0);
    game.Run(1);
    EXPECT_EQ(probe.actor, snail) << i;
  }
  EXPECT_EQ(snail->GetFlags(), kKindAttacked);
  CTheGame::ClearDisplayList();  // only the last tick's sprites in the picture
  snail->Carry(0, 1100.0, 384.0);
  game.Run(1);
  game.Frame();
  EXPECT_TRUE(test_frames::SaveShown("snail"));
  snail->Throw(g_lpActorMap, 0, 0.0, 0.0);
  EXPECT_EQ(snail->fStunSettled, 0);
  EXPECT_EQ(snail->fStunned, 1);
}

}  // namespace
