// The rhino boss on its arena (BR01): it wakes when the hero comes near, charges, turns
// only at its cycle points, crashes before the boundary ahead, can be hurt only while stuck
// in the wall, pulls out and charges back; the fifth hurt kills it with a blast over the
// whole run list and the defeated flow. Records whose links give no boundaries are
// reported and not built.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "../record_builder.h"
#include "base/camera.h"
#include "base/object_manager.h"
#include "bosses/boss_rhino.h"
#include "bosses/boss_rhino_manager.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

int EntriesOf(int levelId) {
  int n = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject && CTheGame::tabRun[i].lpObject->GetLevelId() == levelId) ++n;
  return n;
}

// Counts the blows it takes, wherever it stands.
class BlowCounter : public CTheGame {
 public:
  int Run(Cmanager*, Cmanager*) override { return 0; }
  int Hit(double knockBackVx, double strength) override {
    ++blows;
    lastStrength = strength;
    return 0;
  }
  int blows = 0;
  double lastStrength = 0.0;
};

class RhinoArena : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("BR01"));
    level_play::HeroOutOfPlay();
  }
  // The rhino, placed while the hero is too far to wake it; then the hero goes to x.
  CBossRhino* RhinoWithHeroAt(double heroX) {
    level_play::MoveHero(game, 100.0, 440.0, 20);
    CBossRhino* rhino = level_play::RunningOf<CBossRhino>("BossRhino");
    if (rhino) {
      EXPECT_EQ(rhino->fWait, 1);
    }
    PutHero(heroX);
    return rhino;
  }
  // One tick; no frame: the hero is out of play, so no shelf is needed.
  // The display list is emptied as a frame would.
  void Step() {
    game.Run(1);
    CTheGame::ClearDisplayList();
  }
  // Steps until done says so or ticks run out; the ticks run.
  template <class Done>
  int StepUntil(Done done, int ticks = 600) {
    int n = 0;
    for (; n < ticks && !done(); ++n) Step();
    return n;
  }
  void PutHero(double heroX) { g_lpKezo->PlaceAt(heroX, 440.0); }

  scenario::Game game;
};

TEST_F(RhinoArena, ChargesCrashesBeforeTheBoundIsHurtOnlyWhileStuckAndPullsOut) {
  CBossRhino* rhino = RhinoWithHeroAt(340.0);
  ASSERT_NE(rhino, nullptr);
  EXPECT_EQ(rhino->nLeftBound, 120);
  EXPECT_EQ(rhino->nRightBound, 1160);
  EXPECT_EQ(rhino->GetFlags(), kKindCreature);
  EXPECT_EQ(level_play::RunPriority(rhino), CBossRhino::kRunPriority);
  EXPECT_EQ(rhino->fFacingLeft, 1);
  // Woken by the hero within 200: it charges the way it faces.
  StepUntil([&] { return rhino->fAtak != 0; });
  ASSERT_EQ(rhino->fAtak, 1);
  EXPECT_EQ(rhino->fWait, 0);
  // The hero goes to the wall ahead, so it is never behind the rhino.
  PutHero(140.0);
  double fastest = 0.0;
  StepUntil([&] {
    fastest = std::min(fastest, rhino->vx);
    EXPECT_EQ(rhino->Kill(10.0), 1);  // a blow while charging is only a mark
    return rhino->fKraksa != 0;
  });
  ASSERT_EQ(rhino->fKraksa, 1);
  EXPECT_NEAR(fastest, -4.8, 1e-9);  // 0.2 a tick, below 5
  EXPECT_LT(rhino->x - rhino->nLeftBound, CBossRhino::kCrashDistance);
  EXPECT_GE(rhino->x - rhino->nLeftBound, CBossRhino::kCrashDistance - 5.0);
  EXPECT_EQ(rhino->nLives, CBossRhino::kLives);
  EXPECT_EQ(rhino->vx, 0.0);
  StepUntil([&] { return rhino->fUtknal != 0; });
  ASSERT_EQ(rhino->fUtknal, 1);
  EXPECT_EQ(rhino->nStuckCycles, CBossRhino::kStuckCycles);
  // Stuck: two blows in one tick cost one life; then it pulls out at once.
  Step();
  rhino->Kill(10.0);
  rhino->Kill(10.0);
  Step();
  EXPECT_EQ(rhino->fDostal, 1);
  EXPECT_EQ(rhino->nLives, CBossRhino::kLives - 1);
  StepUntil([&] { return rhino->fUtknal != 0; });
  EXPECT_EQ(rhino->fPullOutReady, 1);
  rhino->Kill(10.0);  // the pull-out is ready: no second life lost
  StepUntil([&] { return rhino->fWyrywa != 0; });
  ASSERT_EQ(rhino->fWyrywa, 1);
  EXPECT_EQ(rhino->nLives, CBossRhino::kLives - 1);
  EXPECT_EQ(rhino->fFacingLeft, 1);
  EXPECT_GT(rhino->vx, 0.0);  // backing out of the wall, to the right
  StepUntil([&] { return rhino->fAtak != 0; });
  EXPECT_EQ(rhino->fFacingLeft, 0);  // and off the other way
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(RhinoArena, StuckForFourCyclesWithoutABlowThenBacksOut) {
  CBossRhino* rhino = RhinoWithHeroAt(340.0);
  ASSERT_NE(rhino, nullptr);
  StepUntil([&] { return rhino->fAtak != 0; });
  PutHero(140.0);
  StepUntil([&] { return rhino->fUtknal != 0; });
  ASSERT_EQ(rhino->fUtknal, 1);
  const int stuck = StepUntil([&] { return rhino->fWyrywa != 0; });
  // Four cycles of the stuck sprite (6 frames: a cycle point every 5 ticks), then the
  // cycle point that starts the pull-out.
  EXPECT_EQ(stuck, 4 * 5 + 5);
  EXPECT_EQ(rhino->nLives, CBossRhino::kLives);
  EXPECT_GT(rhino->vx, 0.0);  // the nudges away from the wall
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(RhinoArena, TurnsAtACyclePointWhenTheHeroGetsBehindAndTheCameraLeansToItsSide) {
  CBossRhino* rhino = RhinoWithHeroAt(330.0);
  ASSERT_NE(rhino, nullptr);
  ASSERT_NE(g_lpCamera, nullptr);
  StepUntil([&] { return rhino->fAtak != 0; });
  // The hero stays at 330: the rhino passes it and turns once the hero is 30 behind.
  StepUntil([&] { return rhino->fZawrot != 0; });
  ASSERT_EQ(rhino->fZawrot, 1);
  EXPECT_LT(rhino->x, 330.0 - CBossRhino::kTurnDistance);
  EXPECT_EQ(rhino->fFacingLeft, 1);
  const double before = rhino->vx;
  Step();
  EXPECT_NEAR(rhino->vx, before * CBossRhino::kTurnBrake, 1e-9);
  // The rhino is left of the hero: the camera point slides left of the hero, 10 a tick,
  // at most 100.
  EXPECT_EQ(g_lpCamera->m_fTarget, 1);
  EXPECT_GT(rhino->dCameraShift, 0.0);
  StepUntil([&] { return rhino->fAtak != 0; });
  EXPECT_EQ(rhino->fFacingLeft, 0);
  StepUntil([&] { return rhino->dCameraShift >= 100.0; }, 30);
  EXPECT_EQ(rhino->dCameraShift, 100.0);
  EXPECT_DOUBLE_EQ(g_lpCamera->m_dTargetX, g_lpKezo->x - 100.0);
  // Far from the hero the camera is let go.
  PutHero(1250.0);
  rhino->x = 120.0;
  rhino->vx = 0.0;
  Step();
  EXPECT_EQ(g_lpCamera->m_fTarget, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(RhinoArena, TheFifthHurtKillsItWithABlastOverTheWholeRunList) {
  CBossRhino* rhino = RhinoWithHeroAt(340.0);
  ASSERT_NE(rhino, nullptr);
  BlowCounter far;  // far away, yet in the run list
  far.x = 5000.0;
  ASSERT_GE(CTheGame::WpiszSieDoRun(9, 5000, 100, nullptr, 0, &far, 1), 0);
  StepUntil([&] { return rhino->fAtak != 0; });
  PutHero(140.0);
  StepUntil([&] { return rhino->fUtknal != 0; });
  rhino->nLives = 1;
  Step();
  rhino->Kill(10.0);
  StepUntil([&] { return rhino->fUmarl != 0; });
  // The tick that changed to the dead state ran its first tick.
  ASSERT_EQ(rhino->fUmarl, 1);
  EXPECT_EQ(rhino->nLives, 0);
  EXPECT_EQ(far.blows, 1);
  EXPECT_EQ(far.lastStrength, 100.0);
  EXPECT_EQ(fBossDefeated, 1);
  EXPECT_EQ(rhino->fDefeatStart, 0);
  // Dead it is out of the actor map, held on its last frame, and keeps running.
  level_play::MapProbe touch(static_cast<int>(rhino->x), 430);
  touch.Enter();
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(touch.actor, nullptr);
  EXPECT_EQ(far.blows, 1);
  EXPECT_EQ(rhino->nFrame % rhino->lpSprite->phases, rhino->lpSprite->phases - 1);
  EXPECT_EQ(level_play::RunPriority(rhino), CBossRhino::kRunPriority);
  EXPECT_EQ(rhino->vx, 0.0);
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(test_frames::SaveShown("boss_rhino"));
  EXPECT_EQ(game.Close(), 0);
}

// The hero in play: its punch hurts the rhino stuck in the wall, and the charging rhino's
// body costs it a heart.
TEST_F(RhinoArena, APunchHurtsTheStuckRhinoAndItsChargeHurtsTheHero) {
  CBossRhino* rhino = RhinoWithHeroAt(340.0);
  ASSERT_NE(rhino, nullptr);
  StepUntil([&] { return rhino->fAtak != 0; });
  PutHero(140.0);
  StepUntil([&] { return rhino->fUtknal != 0; });
  ASSERT_EQ(rhino->fUtknal, 1);
  // Beside the stuck rhino, facing it, immortal so that the touch does not hurt.
  CKezo& hero = *g_lpKezo;
  hero.fInCannon = 0;
  hero.fImmortal = 1;
  hero.nImmortalTime = 100000;
  for (int t = 0; t < 3; ++t) {
    hero.PlaceAt(rhino->x + 40.0, 440.0);
    hero.fFacingLeft = 1;
    level_play::StepAndDraw(game, "");
  }
  for (int t = 0; t < 20 && !rhino->fDostal; ++t) level_play::StepAndDraw(game, "punch");
  EXPECT_EQ(rhino->fDostal, 1) << "the punch never reached the stuck rhino";
  EXPECT_EQ(rhino->nLives, CBossRhino::kLives - 1);
  // Out of the wall it charges right, through the hero standing in its way.
  hero.fImmortal = 0;
  hero.nImmortalTime = 0;
  hero.PlaceAt(600.0, 440.0);
  const int hearts = hero.nHearts;
  for (int t = 0; t < 300 && hero.nHearts == hearts; ++t) level_play::StepAndDraw(game, "");
  EXPECT_EQ(hero.nHearts, hearts - 1) << "the charging rhino never touched the hero";
  EXPECT_EQ(rhino->fFacingLeft, 0);
  EXPECT_EQ(game.Close(), 0);
}

// The rhino's record is rebuilt from copies whose links give no boundaries.
TEST_F(RhinoArena, RecordsWithoutTwoBoundariesAreReportedAndNotBuilt) {
  int number = 0;
  const Lobject original = record_builder::CopyOf("BossRhino", &number);
  ASSERT_GT(number, 0);
  int start = 0;
  record_builder::CopyOf("StartLevel", &start);  // links to itself: two equal bounds
  int lastBound = 0;
  for (int n = 1; n < g_lpLevel->size; ++n)
    if (g_lpLevel->objects[n].x == 1160 && g_lpLevel->objects[n].link == 0) lastBound = n;
  ASSERT_GT(lastBound, 0);
  const int placed = EntriesOf(number);  // the level may have built the rhino already
  struct Case {
    int link;
    std::string report;
    bool placed;
  };
  const Case cases[] = {
      {0, "BOSS RHINO NOT LINKED", false},
      {lastBound, "BOSS RHINO: the second boundary: record 0 is not a record of the level", false},
      {g_lpLevel->size + 5,
       "BOSS RHINO: the first boundary: record " + std::to_string(g_lpLevel->size + 5) + " is not a record of the level",
       false},
      {start, "X values of Rhino movement boundaries are the same!!!!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    Lobject record = original;
    record.link = static_cast<std::uint16_t>(c.link);
    record_builder::Build(*g_lpBossRhinoManager, record, number);
    EXPECT_EQ(CObjectManager::FaultCount(c.report), 1);
    EXPECT_EQ(EntriesOf(number), c.placed ? placed + 1 : placed);
  }
  CBossRhino* rhino = dynamic_cast<CBossRhino*>(level_play::RunningObject(number));
  ASSERT_NE(rhino, nullptr);
  EXPECT_EQ(rhino->nLeftBound, 64);
  EXPECT_EQ(rhino->nRightBound, 64);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
