// The glassy knight: waits unseen until the hero has passed it, strikes a near hero and
// throws its sword at a far one, can be hurt only while a new sword grows, falls apart and
// drops its leg, and gets up with the leg where it fell or dies without it.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../creatures/creatures_test_support.h"
#include "base/camera.h"
#include "bosses/boss_glassy_knight.h"
#include "bosses/boss_glassy_knight_manager.h"
#include "bosses_test_support.h"
#include "objects/key.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

using bosses_test::StepBeside;

class BossGlassyKnight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("WIBK02"));
    bosses_test::MakeHeroImmortal();
    ASSERT_EQ(g_lpBossGlassyKnightManager->InstanceCount(), 1);
    knight = g_lpBossGlassyKnightManager->Instance(0);
    level_play::StepAndDraw(game, "");
    ASSERT_GE(level_play::RunPriority(knight), 0);
    probe.Watch(knight);
    probe.Enter();
  }
  void TearDown() override { game.Close(); }
  // Steps with the hero dx from the knight until the flag is set.
  bool StepUntil(const int& flag, double dx, int ticks = 400) {
    for (int i = 0; i < ticks && !flag; ++i) StepBeside(game, *knight, dx);
    return flag != 0;
  }
  // From the jump out, through a throw, to the growing sword.
  void ComeOutAndThrow() {
    StepBeside(game, *knight, 51.0);
    ASSERT_EQ(knight->fJumpOut, 1);
    ASSERT_TRUE(StepUntil(knight->fThrow, 200.0));
    ASSERT_TRUE(StepUntil(knight->fGrowSword, 200.0));
  }
  // Steps until the value reaches wanted.
  bool StepUntil(const int& value, int wanted, double dx, int ticks = 400) {
    for (int i = 0; i < ticks && value != wanted; ++i) StepBeside(game, *knight, dx);
    return value == wanted;
  }
  bosses_test::BodyProbe probe;
  scenario::Game game;
  CBossGlassyKnight* knight = nullptr;
};

TEST_F(BossGlassyKnight, WaitsUnseenUntilPassedThenStrikesNearAndThrowsFar) {
  // Within 50 to its right the knight waits, out of the actor map; the camera lock holds.
  for (int i = 0; i < 20; ++i) StepBeside(game, *knight, 50.0);
  EXPECT_EQ(knight->fWait, 1);
  EXPECT_EQ(probe.found, 0);
  g_lpCamera->ClearTarget();
  StepBeside(game, *knight, -100.0);
  EXPECT_EQ(g_lpCamera->m_fTarget, 1);
  EXPECT_EQ(g_lpCamera->m_dTargetX, knight->x - 110.0);

  StepBeside(game, *knight, 51.0);
  EXPECT_EQ(knight->fJumpOut, 1);
  EXPECT_EQ(knight->fCollide, 1);
  ASSERT_TRUE(StepUntil(knight->fStand, 51.0));
  EXPECT_EQ(probe.found, 1);
  // A hero within 75 is struck; an attack then changes nothing.
  ASSERT_TRUE(StepUntil(knight->fStrike, 75.0));
  EXPECT_EQ(knight->Kill(10.0), 0);
  EXPECT_EQ(knight->fStrike, 1);
  // Farther off it throws its sword once, then grows a new one.
  ASSERT_TRUE(StepUntil(knight->fThrow, 76.0));
  EXPECT_EQ(knight->Hit(10.0, 5.0), 0);
  ASSERT_TRUE(StepUntil(knight->nFrame, 11, 76.0));  // just after the throw
  EXPECT_TRUE(test_frames::SaveShown("boss_glassy_knight"));
  ASSERT_TRUE(StepUntil(knight->fGrowSword, 76.0));
  EXPECT_EQ(creatures_test::ShotsOf(knight).size(), 1u);
}

TEST_F(BossGlassyKnight, GetsUpWithItsLegWhereItFellAndDiesWithoutIt) {
  ComeOutAndThrow();
  EXPECT_EQ(knight->Kill(-10.0), 1);
  EXPECT_EQ(knight->fFallApart, 1);
  EXPECT_EQ(knight->fGrowSword, 0);
  ASSERT_TRUE(StepUntil(knight->fLegLoose, 200.0));
  EXPECT_EQ(knight->dLegRestX, knight->x + 60.0);
  EXPECT_EQ(knight->lpLeg->GetFlags() & kKindCarriedItem, kKindCarriedItem);
  ASSERT_TRUE(StepUntil(knight->fLying, 200.0));
  EXPECT_EQ(knight->fCollide, 0);
  EXPECT_EQ(knight->nHold, CBossGlassyKnight::kLyingTicks);
  for (int i = 0; i < CBossGlassyKnight::kLyingTicks - 1; ++i) StepBeside(game, *knight, 200.0);
  EXPECT_EQ(knight->fLying, 1);
  StepBeside(game, *knight, 200.0);
  // The leg lay where it fell: the knight puts it on and fights on.
  EXPECT_EQ(knight->fGetUp, 1);
  EXPECT_EQ(knight->fLegLoose, 0);
  EXPECT_EQ(knight->fCollide, 1);

  // The second time the leg is carried 5 pixels off: the knight cannot stand.
  ASSERT_TRUE(StepUntil(knight->fThrow, 200.0));
  ASSERT_TRUE(StepUntil(knight->fGrowSword, 200.0));
  EXPECT_EQ(knight->Kill(-10.0), 1);
  ASSERT_TRUE(StepUntil(knight->fLying, 200.0));
  knight->lpLeg->x = knight->dLegRestX + 5.0;
  fBossDefeated = 0;
  ASSERT_TRUE(StepUntil(knight->fDie, 200.0));
  EXPECT_EQ(knight->fGetUp, 0);
  ASSERT_TRUE(StepUntil(fBossDefeated, 200.0));
  EXPECT_EQ(knight->fCollide, 0);
  EXPECT_EQ(knight->nFrame, knight->FrameCount() - 1);
}

}  // namespace
