// The knight: walks at the hero, attacks, rests after every second attack and can be hurt
// only then; shoots after each hurt; flashes back to its place when the hero gets past;
// dies after three hurts and plays the defeat jingle.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../creatures/creatures_test_support.h"
#include "bosses/boss_knight.h"
#include "bosses/boss_knight_manager.h"
#include "bosses_test_support.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

using bosses_test::StepBeside;

class BossKnight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("WIBK01"));
    bosses_test::MakeHeroImmortal();
    ASSERT_EQ(g_lpBossKnightManager->InstanceCount(), 1);
    knight = g_lpBossKnightManager->Instance(0);
    level_play::StepAndDraw(game, "");
    ASSERT_GE(level_play::RunPriority(knight), 0) << "placed when the level starts";
  }
  void TearDown() override { game.Close(); }
  // Steps with the hero 60 to the knight's left until the state flag is set.
  bool StepUntil(const int& flag, int ticks = 600) {
    for (int i = 0; i < ticks && !flag; ++i) StepBeside(game, *knight, -60.0);
    return flag != 0;
  }
  bosses_test::BodyProbe probe;
  scenario::Game game;
  CBossKnight* knight = nullptr;
};

TEST_F(BossKnight, AttacksRestsAndOnlyARestingKnightIsHurtOncePerState) {
  EXPECT_EQ(knight->nFrameDelay, 1);
  EXPECT_EQ(knight->fWalk, 1);
  EXPECT_EQ(knight->nLives, 3);
  EXPECT_EQ(knight->GetFlags(), kKindCreature);
  probe.Watch(knight);
  probe.Enter();

  ASSERT_TRUE(StepUntil(knight->fAttack));
  EXPECT_EQ(knight->vx, 0.0);
  // Outside a rest an attack only creaks the armour, once per state.
  EXPECT_EQ(knight->Kill(10.0), 1);
  EXPECT_EQ(knight->fFresh, 0);
  EXPECT_EQ(knight->Hit(-10.0, 5.0), 1);
  EXPECT_EQ(knight->nLives, 3);
  EXPECT_EQ(knight->fAttack, 1);

  // Attack, stand, attack, then rest.
  ASSERT_TRUE(StepUntil(knight->fRest));
  EXPECT_EQ(knight->nAttackCount, 2);
  StepBeside(game, *knight, -60.0);
  EXPECT_EQ(probe.found, 1);
  EXPECT_EQ(knight->Kill(10.0), 1);
  EXPECT_EQ(knight->Kill(10.0), 1);  // the same rest: no second life
  EXPECT_EQ(knight->nLives, 2);
  EXPECT_EQ(knight->fHurt, 1);
  EXPECT_EQ(knight->fRest, 0);
  StepBeside(game, *knight, -60.0);
  EXPECT_EQ(probe.found, 0);  // hurt: not in the actor map

  // After the hurt it shoots two cycles, (delay + 1) missiles each, then stands.
  ASSERT_TRUE(StepUntil(knight->fShoot));
  ASSERT_TRUE(StepUntil(knight->fStandAfterShoot));
  EXPECT_EQ(creatures_test::ShotsOf(knight).size(), 2u * (knight->nFrameDelay + 1));
  EXPECT_EQ(knight->nShootCount, 2);
  StepBeside(game, *knight, -60.0);
  EXPECT_TRUE(test_frames::SaveShown("boss_knight"));

  // Two more hurts in two more rests defeat it: the jingle's flag goes up.
  for (int life = 2; life > 0; --life) {
    ASSERT_TRUE(StepUntil(knight->fRest)) << "life " << life;
    StepBeside(game, *knight, -60.0);
    knight->Kill(10.0);
  }
  EXPECT_EQ(knight->fDead, 1);
  EXPECT_EQ(knight->fHurt, 0);
  fBossDefeated = 0;
  ASSERT_TRUE(StepUntil(fBossDefeated));
  EXPECT_EQ(probe.found, 0);
  EXPECT_EQ(knight->nFrame, knight->FrameCount() - 1);  // held on its last frame
  EXPECT_EQ(level_play::RunPriority(knight), CBoss::kRunPriority);
}

TEST_F(BossKnight, AHeroPastItMakesItFlashBackToItsPlace) {
  probe.Watch(knight);
  probe.Enter();
  for (int i = 0; i < 30; ++i) StepBeside(game, *knight, -300.0);
  const double start = knight->dStartX;
  ASSERT_LT(knight->x, start);
  StepBeside(game, *knight, 31.0);
  EXPECT_EQ(knight->fTeleport, 1);
  EXPECT_EQ(knight->fWalk, 0);
  StepBeside(game, *knight, 31.0);
  EXPECT_EQ(probe.found, 0);
  // The flash plays where it stood, then once more at its place, and it walks on.
  int moved = 0;
  for (int i = 0; i < 200 && knight->fTeleport; ++i) {
    StepBeside(game, *knight, -300.0);
    if (knight->x == start) moved = 1;
  }
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(knight->fWalk, 1);
  EXPECT_EQ(knight->y, knight->dStartY);

  // The hero's death parks the knight; the restarted level places it afresh, whole.
  knight->fWalk = 0;
  knight->fRest = knight->fFresh = 1;
  knight->Kill(10.0);
  ASSERT_EQ(knight->nLives, 2);
  g_fParkAll = g_fRestartLevel = 1;
  game.Run(5);
  EXPECT_EQ(level_play::RunPriority(knight), CBoss::kRunPriority);
  EXPECT_EQ(knight->nLives, CBossKnight::kLives);
  EXPECT_EQ(knight->fWalk, 1);
  EXPECT_EQ(knight->fHurt, 0);
}

}  // namespace
