// The dragon boss on its arena (TRBR02): the neck swings and pauses at its three raised
// frames for bursts of jaw rounds that end in fireball streams; a stamp on the raised
// dragon makes it recoil and lower its head for a burst along the ground; a blow on the
// lowered head costs a life and the dragon slides away and back; the last life asks for
// the level's exit.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/camera.h"
#include "bosses/boss_dragon.h"
#include "objects/nut.h"
#include "objects/nut_manager.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

class DragonArena : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("TRBR02"));
    level_play::HeroOutOfPlay();
    // The hero on the ground left of the dragon, as the dragon is built.
    for (int i = 0; i < 200 && !dragon; ++i) {
      g_lpKezo->PlaceAt(700.0, 440.0);
      level_play::StepAndDraw(game, "");
      dragon = level_play::RunningOf<CBossDragon>("BossDragon");
    }
    ASSERT_NE(dragon, nullptr);
  }
  // One tick (no frame: the hero is out of play, so no shelf is needed); the fireballs
  // the dragon shot in it (the only shooter of the level).
  int Step() {
    const int ring = g_lpNutManager->RingIndex();
    game.Run(1);
    CTheGame::ClearDisplayList();  // as a frame would
    return (g_lpNutManager->RingIndex() - ring + NutManager::kPoolSize) % NutManager::kPoolSize;
  }
  // Steps until done; the fireballs shot meanwhile.
  template <class Done>
  int StepUntil(Done done, int ticks = 800) {
    int shots = 0;
    for (int n = 0; n < ticks && !done(); ++n) shots += Step();
    return shots;
  }
  CNut* LastShot() const {
    return g_lpNutManager->PoolObject((g_lpNutManager->RingIndex() + NutManager::kPoolSize - 1) %
                                      NutManager::kPoolSize);
  }
  // From a raised pause: the stamp, the recoil, and the head lowered to the ground.
  void StampAndWaitForTheGround() {
    ASSERT_EQ(dragon->Hit(0.0, 5.0), 1);
    ASSERT_EQ(dragon->nRecoil, 2);
    StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckGround && dragon->fBottomReached; });
    ASSERT_EQ(dragon->nNeckFrame, CBossDragon::kNeckGround);
  }

  scenario::Game game;
  CBossDragon* dragon = nullptr;
};

TEST_F(DragonArena, SwingsAndBreathesFireballStreamsAtItsThreePauses) {
  EXPECT_EQ(dragon->nNeckFrame, CBossDragon::kNeckStart);  // placed, not run yet
  EXPECT_EQ(dragon->GetFlags(), kKindHarms);
  EXPECT_EQ(dragon->nLives, CBossDragon::kLives);
  EXPECT_EQ(level_play::RunPriority(dragon), CBossDragon::kRunPriority);
  Step();
  EXPECT_EQ(dragon->nNeckFrame, 22);  // the neck steps before any handler: no burst at 21
  EXPECT_EQ(dragon->fBurst, 0);
  EXPECT_EQ(g_lpCamera->m_fTarget, 1);
  EXPECT_DOUBLE_EQ(g_lpCamera->m_dTargetX, dragon->x - CBossDragon::kCameraOffset);

  // Midway up: two rounds of 10 ticks, three fireballs aimed to reach the hero in 30.
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckMiddle; });
  int shots = StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckMiddle + 1; });
  EXPECT_EQ(shots, 3);
  const CNut* shot = LastShot();
  EXPECT_EQ(shot->m_lpShooter, dragon);
  EXPECT_NEAR(shot->vx, (g_lpKezo->x - dragon->nHeadX) / 30.0, 1e-9);
  EXPECT_NEAR(shot->vy, (dragon->nHeadY - g_lpKezo->y) / 30.0, 1e-9);
  EXPECT_LT(shot->vx, 0.0);

  // At the top: three rounds of 15 and a last one of 55 - 7 x 5 = 20 ticks, 7 fireballs; the
  // raised dragon can be stamped on meanwhile.
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckTop; });
  Step();
  EXPECT_EQ(dragon->GetFlags(), kKindCreature);
  EXPECT_EQ(dragon->nNeckStep, 0);
  shots = StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckTop - 1; });
  EXPECT_EQ(shots, 7);
  Step();
  EXPECT_EQ(dragon->GetFlags(), kKindHarms);

  // Weakened to one life, the last round at the bottom pause lasts 48 ticks: 19 fireballs.
  dragon->nLives = 1;
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckStart; });
  shots = StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckStart + 1; });
  EXPECT_EQ(shots, 19);

  // A hero right of the head makes it look straight down.
  g_lpKezo->PlaceAt(dragon->nHeadX + 20.0, 440.0);
  dragon->AimHead(CBossDragon::kAimAtHero);
  EXPECT_EQ(dragon->nHeadTarget, CBossDragon::kAimFrames - 1);
  g_lpKezo->PlaceAt(dragon->nHeadX - 100.0, dragon->nHeadY);
  dragon->AimHead(CBossDragon::kAimAtHero);
  EXPECT_EQ(dragon->nHeadTarget, 0);  // level, to the left
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(DragonArena, AStampWhileRaisedMakesItRecoilAndBreatheAlongTheGround) {
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckTop && dragon->fBurst; });
  ASSERT_EQ(dragon->GetFlags(), kKindCreature);
  // The hero's stamp: a blow while swinging costs no life, it only starts the recoil.
  EXPECT_EQ(dragon->Hit(0.0, 5.0), 1);
  EXPECT_EQ(dragon->nLives, CBossDragon::kLives);
  EXPECT_EQ(dragon->nRecoil, 2);
  EXPECT_EQ(dragon->fSwing, 0);
  EXPECT_EQ(dragon->fBurst, 0);
  // The head swings down to frame 16 and back up to 0; blows meanwhile change nothing.
  const int aimed = dragon->nHeadFrame;
  int lowest = 0, ticks = 0;
  while (dragon->nRecoil != 0 && ticks < 100) {
    EXPECT_EQ(dragon->Kill(10.0), 1);
    Step();
    lowest = std::max(lowest, dragon->nHeadFrame);
    ++ticks;
  }
  EXPECT_EQ(lowest, CBossDragon::kAimFrames - 1);
  EXPECT_EQ(ticks, (16 - aimed) + 16 + 1);
  EXPECT_EQ(dragon->fLowered, 1);
  // Lowered: the neck jumps to 52 and snaps three times without fire.
  Step();
  EXPECT_EQ(dragon->nNeckFrame, CBossDragon::kNeckLowered);
  EXPECT_EQ(dragon->Kill(10.0), 1);  // lowered: no recoil
  EXPECT_EQ(dragon->nRecoil, 0);
  int shots = StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckLowered + 1; });
  EXPECT_EQ(shots, 0);
  // On the ground: stampable the first time, three rounds of 45, 17 level fireballs.
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckGround; });
  Step();
  EXPECT_EQ(dragon->GetFlags(), kKindCreature);
  EXPECT_EQ(dragon->fBottomReached, 1);
  shots = StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckGround - 1; });
  EXPECT_EQ(shots, 17);
  EXPECT_EQ(LastShot()->vy, 0.0);
  EXPECT_EQ(dragon->GetFlags(), kKindHarms);
  // Back up to 52, and swinging again from 21.
  StepUntil([&] { return dragon->fSwing != 0; });
  EXPECT_EQ(dragon->nNeckFrame, CBossDragon::kNeckStart);
  EXPECT_EQ(dragon->nNeckStep, 1);
  EXPECT_EQ(dragon->fLowered, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(DragonArena, ABlowOnTheLoweredHeadCostsALifeAndTheDragonSlidesAwayAndBack) {
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckTop && dragon->fBurst; });
  StampAndWaitForTheGround();
  Step();
  ASSERT_EQ(dragon->GetFlags(), kKindCreature);
  EXPECT_EQ(dragon->Hit(0.0, 5.0), 1);
  EXPECT_EQ(dragon->nLives, CBossDragon::kLives - 1);
  EXPECT_EQ(dragon->fHiding, 1);
  EXPECT_EQ(dragon->nRecoil, 2);
  EXPECT_EQ(dragon->Hit(0.0, 5.0), 1);  // hiding: no second life
  EXPECT_EQ(dragon->nLives, CBossDragon::kLives - 1);
  StepUntil([&] { return dragon->dSlide > 100.0; });
  // Sliding, it is still in the actor map, shifted right by the slide.
  level_play::MapProbe touch(static_cast<int>(dragon->x + dragon->dSlide) + 36, 430);
  touch.Enter();
  Step();
  EXPECT_EQ(touch.actor, dragon);
  StepUntil([&] { return dragon->fHidden != 0; });
  EXPECT_EQ(dragon->dSlide, CBossDragon::kSlideAway);
  EXPECT_EQ(fBossDefeated, 0);
  StepUntil([&] { return dragon->fHidden == 0; });
  EXPECT_EQ(dragon->dSlide, 0.0);
  EXPECT_EQ(dragon->fLowered, 1);
  EXPECT_EQ(dragon->fBottomReached, 1);
  // Back at the ground frame it breathes again, harmful to touch all the while.
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckGround && dragon->fBurst; });
  EXPECT_EQ(dragon->GetFlags(), kKindHarms);
  const int shots = StepUntil([&] { return dragon->fSwing != 0; });
  EXPECT_EQ(shots, 17);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(DragonArena, TheLastLifeLostDefeatsItAndAsksForTheExit) {
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckTop && dragon->fBurst; });
  StampAndWaitForTheGround();
  dragon->nLives = 1;
  Step();
  dragon->Hit(0.0, 5.0);
  EXPECT_EQ(dragon->nLives, 0);
  EXPECT_EQ(fBossDefeated, 0);
  StepUntil([&] { return dragon->nRecoil == 0; });
  Step();  // the first tick of its hiding
  EXPECT_EQ(fBossDefeated, 1);
  EXPECT_EQ(g_fDragonDefeated, 1);
  EXPECT_EQ(g_fLevelChangeRequest, 1);
  EXPECT_EQ(g_nExitStartFrame, 0);
  EXPECT_EQ(g_nExitSteps, 1);
  EXPECT_EQ(game.Close(), 0);
}

// The hero in play (immortal, so that only its stamps count) dropped onto the dragon.
TEST_F(DragonArena, TheHerosStampsMakeItRecoilAndCostItALife) {
  g_lpKezo->fInCannon = 0;
  g_lpKezo->fImmortal = 1;
  g_lpKezo->nImmortalTime = 100000;
  auto dropHeroOn = [&](double px, double py, auto done) {
    for (int t = 0; t < 5; ++t) {
      g_lpKezo->PlaceAt(px, py);
      g_lpKezo->vx = g_lpKezo->vy = 0.0;
      level_play::StepAndDraw(game, "");
    }
    for (int t = 0; t < 60 && !done(); ++t) level_play::StepAndDraw(game, "");
  };
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckTop && dragon->fBurst; });
  // Onto the raised head, above the body.
  dropHeroOn(dragon->nHeadX, dragon->y - 60.0, [&] { return dragon->nRecoil != 0; });
  EXPECT_NE(dragon->nRecoil, 0) << "the stamp never reached the raised dragon";
  EXPECT_EQ(dragon->nLives, CBossDragon::kLives);
  g_lpKezo->PlaceAt(700.0, 440.0);
  StepUntil([&] { return dragon->nNeckFrame == CBossDragon::kNeckGround && dragon->fBottomReached; });
  // The hero before the head breathing along the ground.
  for (int t = 0; t < 8; ++t) {
    g_lpKezo->PlaceAt(780.0, 440.0);
    level_play::StepAndDraw(game, "");
  }
  EXPECT_TRUE(test_frames::SaveShown("boss_dragon"));
  ASSERT_EQ(dragon->GetFlags(), kKindCreature);
  // Onto the lowered head on the ground.
  dropHeroOn(dragon->nHeadX, dragon->nHeadY - 50.0, [&] { return dragon->fHiding != 0; });
  EXPECT_EQ(dragon->fHiding, 1) << "the stamp never reached the lowered head";
  EXPECT_EQ(dragon->nLives, CBossDragon::kLives - 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
