// The rock pile of RUBW01 and its stalactites: it waits, punches a near hero, throws only
// once the hero has been in sight, sleeps after its throws and is hurt only asleep; each
// hurt turns back at its frame and leads to a series of jumps whose landings drop the
// stalactites; the third hurt defeats it. The hero is taken out of play where the tests
// put him, so that he only watches.
#include <gtest/gtest.h>

#include <algorithm>

#include "../test_frames.h"
#include "../creatures/creatures_test_support.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/camera.h"
#include "base/globals.h"
#include "base/object_manager.h"
#include "base/shelf_owners.h"
#include "boss_ticks.h"
#include "bosses/boss_rock_pile.h"
#include "bosses/boss_rock_pile_manager.h"
#include "bosses/stalactite.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

using boss_test::kGround;
using boss_test::RunUntil;
using boss_test::Tick;

constexpr int kBossX = 800;

// Holds the out-of-play hero at x until the rock pile is placed; the boss or null.
CBossRockPile* MeetBoss(scenario::Game& game, double heroX) {
  level_play::HeroOutOfPlay();
  CBossRockPile* boss = nullptr;
  for (int i = 0; i < 300 && !boss; ++i) {
    g_lpKezo->PlaceAt(heroX, kGround);
    Tick(game);
    boss = level_play::RunningOf<CBossRockPile>("BossRockPile");
  }
  return boss;
}

TEST(RockPile, SleepsAfterItsThrowsIsHurtOnlyAsleepAndFallsToTheThirdHurt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW01"));
  const double heroX = 600.0;  // in sight (200 away), not near
  CBossRockPile* boss = MeetBoss(game, heroX);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->fWait, 1);
  EXPECT_EQ(boss->nLives, 3);
  EXPECT_EQ(boss->nFrameDelay, 1);
  EXPECT_EQ(boss->GetFlags(), kKindBossPart);
  EXPECT_EQ(boss->nDisplayPriority / 1000, 101);

  // Waiting: the bar blocks in the platform map, the body is in no map.
  level_play::MapProbe body(kBossX, 430);
  level_play::MapProbe bar(kBossX, 430);
  body.Enter();
  bar.Enter();
  Tick(game);
  EXPECT_EQ(bar.platform, boss->Bar());
  EXPECT_EQ(bar.platform->GetFlags(), kKindShelfSolid);
  EXPECT_EQ(body.actor, nullptr);

  // Three throws of two rocks each (the throwing frame lasts two ticks), then to sleep.
  bool bodySeenThrowing = false;
  ASSERT_TRUE(RunUntil(game, heroX, 2000, [&] {
    if (boss->fThrow && body.actor == boss) bodySeenThrowing = true;
    return boss->fGoSleep == 1;
  }));
  EXPECT_TRUE(bodySeenThrowing);
  EXPECT_EQ(creatures_test::ShotsOf(boss).size(), 6u);
  EXPECT_EQ(boss->GetFlags(), kKindAttacked);
  EXPECT_EQ(boss->Kill(10.0), 1);  // going to sleep: no effect
  EXPECT_EQ(boss->nLives, 3);
  EXPECT_EQ(boss->fGoSleep, 1);

  // Each hurt: back at frame 10, then 20; jumps of 3, then 4, each landing a stalactite.
  const int turns[2] = {10, 20};
  const int hanging[2] = {5, 1};
  for (int hurt = 0; hurt < 2; ++hurt) {
    SCOPED_TRACE(hurt);
    ASSERT_TRUE(RunUntil(game, heroX, 4000, [&] { return boss->fSleep && boss->fVulnerable; }));
    EXPECT_EQ(boss->Kill(-10.0), 1);
    EXPECT_EQ(boss->fHurt, 1);
    EXPECT_EQ(boss->nHitPause, turns[hurt]);
    EXPECT_EQ(boss->Kill(-10.0), 1);  // hurt: no effect
    EXPECT_EQ(boss->nLives, 2 - hurt);
    int highest = 0, holds = 0;
    bool wasHolding = false;
    ASSERT_TRUE(RunUntil(game, heroX, 1000, [&] {
      if (boss->fHurt) highest = std::max(highest, boss->nFrame);
      const bool holding = g_lpCamera->IsHolding() != 0;
      if (holding && !wasHolding && boss->fJump) ++holds;
      wasHolding = holding;
      return boss->fWait == 1;
    }));
    EXPECT_EQ(highest, turns[hurt]);
    EXPECT_EQ(holds, 3 + hurt);  // one hold a jump
    EXPECT_EQ(g_lpBossRockPileManager->HangingCount(), hanging[hurt]);
    EXPECT_EQ(boss->nWaitRepeats, 3);
    EXPECT_EQ(boss->nThrowsBeforeSleep, 4 + hurt);
    EXPECT_EQ(boss->nJumpLimit, 3 + hurt);
    EXPECT_EQ(boss->GetFlags(), kKindAttacked);  // only waking by itself restores it
  }

  // The third hurt: straight to dying, no hurt animation, no jumps; the jingle's flag.
  ASSERT_TRUE(RunUntil(game, heroX, 4000, [&] { return boss->fSleep && boss->fVulnerable; }));
  EXPECT_EQ(fBossDefeated, 0);
  boss->Kill(10.0);
  EXPECT_EQ(boss->fDie, 1);
  EXPECT_EQ(boss->fHurt, 0);
  EXPECT_EQ(boss->nHitPause, 0);
  ASSERT_TRUE(RunUntil(game, heroX, 200, [&] { return fBossDefeated == 1; }));
  Tick(game, 10);
  EXPECT_EQ(boss->DrawnFrame(), boss->FrameCount() - 1);
  EXPECT_EQ(boss->fJump, 0);
  EXPECT_EQ(g_lpBossRockPileManager->HangingCount(), 1);
  EXPECT_EQ(bar.platform, nullptr);  // the bar is gone with it
  EXPECT_EQ(body.actor, nullptr);
  EXPECT_EQ(level_play::RunPriority(boss), CBoss::kRunPriority);
  RunUntil(game, 700.0, 60, [] { return false; });  // the view comes to it
  level_play::StepAndDraw(game, "");  // a tick with its display entries, then the frame
  EXPECT_TRUE(test_frames::SaveShown("boss_rock_pile"));
  EXPECT_EQ(game.Close(), 0);
}

TEST(RockPile, PunchesANearHeroAndThrowsOnlyOnceTheHeroHasBeenInSight) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW01"));
  CBossRockPile* boss = MeetBoss(game, 480.0);  // 320 away: never in sight
  ASSERT_NE(boss, nullptr);
  bool punched = false;
  RunUntil(game, 480.0, 400, [&] {
    punched = punched || boss->fPunch;
    return false;
  });
  EXPECT_FALSE(punched);
  EXPECT_EQ(boss->fHeroSeen, 0);
  EXPECT_TRUE(creatures_test::ShotsOf(boss).empty());  // every throw called off
  EXPECT_TRUE(boss->fWait || boss->fThrow);

  // Anywhere right of it counts as near, however far: it punches, its body out.
  level_play::MapProbe body(kBossX, 430);
  body.Enter();
  bool bodyOut = false;
  ASSERT_TRUE(RunUntil(game, 1100.0, 200, [&] {
    bodyOut = bodyOut || (boss->fPunch && body.actor == boss);
    return boss->fPunch && boss->nPunchCount == 2;
  }));
  EXPECT_TRUE(bodyOut);
  EXPECT_TRUE(creatures_test::ShotsOf(boss).empty());  // 300 away: still never in sight

  // In sight (200 right of it): the series of punches ends in a throw.
  ASSERT_TRUE(RunUntil(game, 1000.0, 400, [&] { return !creatures_test::ShotsOf(boss).empty(); }));
  EXPECT_EQ(boss->fHeroSeen, 1);
  EXPECT_EQ(boss->fThrow, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(RockPile, StalactitesHangHarmlessFallOnTheHeroAndRunOutWithOneReport) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW01"));
  const double heroX = 700.0;
  ASSERT_NE(MeetBoss(game, heroX), nullptr);
  RunUntil(game, heroX, 100, [] { return false; });  // the view settles: every stalactite in reach
  ASSERT_EQ(level_play::RecordsOf("Stalaktyt").size(), 8u);
  std::vector<CStalactite*> stalactites;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* s = dynamic_cast<CStalactite*>(CTheGame::tabRun[i].lpObject)) stalactites.push_back(s);
  ASSERT_EQ(stalactites.size(), 8u);
  CBossRockPileManager& manager = *g_lpBossRockPileManager;
  EXPECT_EQ(manager.HangingCount(), 8);
  CStalactite* first = stalactites[0];
  EXPECT_EQ(first->GetFlags(), kKindHarms);
  EXPECT_EQ(first->fFalling, 0);
  level_play::MapProbe hanging(static_cast<int>(first->x), static_cast<int>(first->y) + 10);
  hanging.Enter();
  Tick(game);
  EXPECT_EQ(hanging.actor, nullptr);  // drawn, but in no map

  // One falls from above the hero, speeding up by 1 a tick to 8, and harms what it meets.
  manager.FallStalaktyt(1);
  EXPECT_EQ(manager.HangingCount(), 7);
  CStalactite* falling = nullptr;
  for (CStalactite* s : stalactites)
    if (s->fFalling) falling = s;
  ASSERT_NE(falling, nullptr);
  EXPECT_DOUBLE_EQ(falling->x, heroX);
  std::vector<double> steps;
  for (int t = 0; t < 10; ++t) {
    const double before = falling->y;
    Tick(game);
    steps.push_back(falling->y - before);
  }
  EXPECT_EQ(steps, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
  level_play::MapProbe below(static_cast<int>(heroX), static_cast<int>(falling->y + 8.0 + 10.0));
  below.Enter();
  Tick(game);
  EXPECT_EQ(below.actor, falling);
  EXPECT_EQ(level_play::RunPriority(falling), CStalactite::kRunPriority);

  // Asking for more than hang: the rest fall, one report, no more drops attempted.
  const std::string report = "CBossRockPileManager::FallStalaktyt:  ustawiono za malo stalaktytow";
  manager.FallStalaktyt(9);
  EXPECT_EQ(manager.HangingCount(), 0);
  EXPECT_EQ(CObjectManager::FaultCount(report), 1);
  manager.FallStalaktyt(1);
  EXPECT_EQ(CObjectManager::FaultCount(report), 2);
  EXPECT_EQ(std::count_if(stalactites.begin(), stalactites.end(), [](CStalactite* s) { return s->fFalling; }), 8);

  // A restart places the boss afresh; the fallen stalactites hang again but stay off the list.
  CBossRockPile* boss = level_play::RunningOf<CBossRockPile>("BossRockPile");
  ASSERT_NE(boss, nullptr);
  boss->nLives = 1;
  boss->fWait = 0;
  boss->fSleep = 1;
  g_fParkAll = g_fRestartLevel = 1;
  Tick(game, 3);
  ASSERT_EQ(level_play::RunningOf<CBossRockPile>("BossRockPile"), boss);
  EXPECT_EQ(boss->nLives, 3);
  EXPECT_EQ(boss->fWait, 1);
  EXPECT_EQ(boss->fSleep, 0);
  EXPECT_EQ(falling->fFalling, 0);
  EXPECT_EQ(level_play::RunPriority(falling), CStalactite::kRunPriority);
  EXPECT_EQ(manager.HangingCount(), 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(RockPile, BadRecordsAreReportedOnce) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW01"));
  // Before anything is built: the boss loses its link, a stalactite its mark.
  const int bossRecord = level_play::RecordsOf("BossRockPile")[0];
  const int unmarked = level_play::RecordsOf("Stalaktyt")[4];
  (*g_lpLevel)[bossRecord].link = 0;
  (*g_lpLevel)[unmarked].status = 0;
  CBossRockPile* boss = MeetBoss(game, 700.0);
  ASSERT_NE(boss, nullptr);  // placed anyway
  EXPECT_EQ(boss->fWait, 1);
  RunUntil(game, 700.0, 100, [] { return false; });
  EXPECT_EQ(CObjectManager::FaultCount("CBossRockPile::Init:   Brak linkow!!!!!! "), 1);
  EXPECT_EQ(level_play::RunningObject(unmarked), nullptr);
  EXPECT_GE(CObjectManager::FaultCount("BossRockPileManager: stalactite record " + std::to_string(unmarked) +
                                       " lacks its stalactite mark: not built"),
            1);  // offered on every tick, reported once
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
