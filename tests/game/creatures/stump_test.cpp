// The stump: its decisions every 35 shut ticks, the charge at a hero close in front, the
// shot toward its ring's aim, stunning and death, and a ring that does not come back.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "base/object_manager.h"
#include "creatures/stump.h"
#include "creatures_test_support.h"

namespace {

using creatures_test::CreatureOf;
using creatures_test::ShotsOf;

class Stumps : public ::testing::Test {
 protected:
  // Starts the level with the hero held at (hx, hy) until the stump stands.
  void Start(const char* level, double hx, double hy) {
    ASSERT_TRUE(game.Start(level));
    level_play::HeroOutOfPlay();
    record = level_play::RecordsOf("pieniek").at(0);
    for (int i = 0; i < 300 && !stump; ++i) Hold(hx, hy, 1);
    ASSERT_NE(stump, nullptr);
  }
  void Hold(double hx, double hy, int ticks) {
    for (int i = 0; i < ticks; ++i) {
      level_play::MoveHero(game, hx, hy, 1);
      if (!stump) stump = CreatureOf<CStump>(record);
    }
  }
  scenario::Game game;
  int record = 0;
  CStump* stump = nullptr;
};

TEST_F(Stumps, DecidesEvery35ShutTicksAndTurnsToTheHeroEverySecondTime) {
  Start("PONU01", 2400, 300);  // far, and exactly 100 above it: not level
  int shut = 0;
  while (stump->fClosed && shut < 100) {
    ++shut;
    Hold(2400, 300, 1);
  }
  EXPECT_EQ(shut, 36);
  EXPECT_EQ(stump->fWalking, 1);  // never rising or opening for a hero not level with it
  EXPECT_EQ(stump->nDecisionCount, 1);
  for (int i = 0; i < 400 && stump->nRestCounter < 105; ++i) {
    Hold(2400, 300, 1);
    EXPECT_EQ(stump->fRising + stump->fOpen, 0);
  }
  ASSERT_EQ(stump->nRestCounter, 105);
  ASSERT_EQ(stump->fClosed, 1);
  ASSERT_EQ(stump->nDecisionCount, 2);
  stump->fFaceLeft = 0;  // away from the hero
  Hold(2400, 300, 1);
  EXPECT_EQ(stump->fFaceLeft, 1);  // the third decision turns it
  EXPECT_EQ(stump->nDecisionCount, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Stumps, RisesAndChargesAtAHeroCloseInFront) {
  Start("PONU01", 2690, 440);
  ASSERT_EQ(stump->fFaceLeft, 1);
  const double x = stump->x;
  bool rose = false, charged = false, lowered = false;
  for (int i = 0; i < 200 && !(lowered && stump->fClosed); ++i) {
    Hold(2690, 440, 1);
    rose = rose || stump->fRising;
    charged = charged || (rose && stump->fAttacking);
    lowered = lowered || (charged && stump->fLowering);
  }
  EXPECT_TRUE(rose && charged && lowered);
  EXPECT_EQ(stump->fClosed, 1);
  EXPECT_LT(stump->x, x - 5.0);  // it ran at the hero
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Stumps, OpensAndShootsHalfWayThroughItsOpening) {
  Start("PONU01", 3000, 440);  // level with it, too far to be charged
  int shotFrame = -1;
  for (int i = 0; i < 2000 && ShotsOf(stump).empty(); ++i) {
    shotFrame = stump->nFrame;
    Hold(3000, 440, 1);
  }
  const std::vector<CNut*> shots = ShotsOf(stump);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shotFrame, 2);  // of a four-frame open sprite
  EXPECT_EQ(std::abs(stump->dShotVX), 6.0);
  EXPECT_EQ(stump->dShotVY, 2.0);
  EXPECT_EQ(stump->fClosed, 0);
  Hold(3000, 440, 1);
  EXPECT_EQ(stump->fClosed, 1);  // its last open frame shuts it, before the 15-tick limit
  EXPECT_EQ(stump->fOpen, 0);
  EXPECT_TRUE(test_frames::Save(game, "stump_shoots"));
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Stumps, AWeakHitStunsItOnceAndAKillWhileShutKeepsTheShutSprite) {
  Start("PONU01", 2400, 300);
  ASSERT_EQ(stump->fClosed, 1);
  EXPECT_EQ(stump->Hit(0.0, 5.0), 2);
  EXPECT_EQ(stump->vy, stump->dStunJumpPower);
  EXPECT_EQ(stump->GetFlags(), kKindAttacked);
  EXPECT_EQ(stump->fClosed, 0);
  stump->vy = 1.25;
  EXPECT_EQ(stump->Hit(0.0, 5.0), 2);
  EXPECT_EQ(stump->vy, 1.25);  // nothing new
  game.Close();
  stump = nullptr;

  Start("PONU01", 2400, 300);
  ASSERT_EQ(stump->fClosed, 1);
  EXPECT_EQ(stump->Kill(3.0), 1);
  Hold(2400, 300, 2);
  EXPECT_EQ(stump->fDead, 1);
  EXPECT_EQ(stump->lpSprite, stump->m_apSprites[stump->fFaceLeft ? 4 : 5]);  // shut comes first
  EXPECT_EQ(stump->Hit(0.0, 10.5), 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Stumps, ARingThatDoesNotComeBackIsReportedAndWhatItReachedIsUsed) {
  Start("BADSHOOTERS", 1750, 300);
  EXPECT_EQ(CObjectManager::FaultCount("CStump::Init:  UWAGA!!!   niezlinkowany pieniek  (x=1900,y=300)  !!!"), 1);
  EXPECT_NE(stump->lpNutSprite, nullptr);
  EXPECT_EQ(stump->dShotVX, 6.0);
  EXPECT_EQ(stump->dShotVY, 2.0);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
