// The worm of RUBW02: placed, idle under the ground, at the first place of its ring that
// comes near the view; it comes up at a place of its ring facing the hero, bites, throws
// a fish (or dives at once when its bite touched the hero) and hides; it is hurt only
// while it throws, once a throw, and the third hurt kills it without ending the level.
// Broken rings are reported and place no worm.
#include <gtest/gtest.h>

#include <algorithm>

#include "../test_frames.h"
#include "../creatures/creatures_test_support.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/globals.h"
#include "base/object_manager.h"
#include "base/sprite_labels.h"
#include "boss_ticks.h"
#include "bosses/boss_warm.h"
#include "bosses/boss_warm_manager.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

using boss_test::kGround;
using boss_test::RunUntil;
using boss_test::Tick;

int WormsRunning() {
  int worms = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (dynamic_cast<CBossWarm*>(CTheGame::tabRun[i].lpObject)) ++worms;
  return worms;
}

CBossWarm* Worm() {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* worm = dynamic_cast<CBossWarm*>(CTheGame::tabRun[i].lpObject)) return worm;
  return nullptr;
}

TEST(Worm, ComesUpBitesThrowsAndHidesAndDiesOfTheThirdHurtInAThrow) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW02"));
  level_play::HeroOutOfPlay();
  const double heroX = 300.0;  // left of every place
  ASSERT_TRUE(RunUntil(game, heroX, 50, [] { return Worm() != nullptr; }));
  CBossWarm* worm = Worm();
  const std::vector<int> ring = level_play::RecordsOf("BossWarm");  // the worm, then its places
  ASSERT_EQ(ring.size(), 3u);
  // Placed at the place nearest the start (x 550), as its own record's worm.
  EXPECT_EQ(worm->idWLevelu, ring[0]);
  EXPECT_DOUBLE_EQ(worm->x, 550.0);
  EXPECT_EQ(worm->nPlaces, 3);
  const std::vector<std::pair<double, double>> places = {{700, 448}, {850, 448}, {550, 448}, {0, 0}};
  EXPECT_EQ(worm->arrayPlaces, places);
  EXPECT_TRUE(worm->IsIdle());
  EXPECT_EQ(worm->GetFlags(), kKindBossPart);
  EXPECT_EQ(worm->nDisplayPriority / 1000, 100);
  EXPECT_EQ(worm->lpSprite, worm->lpSprites->Get("BossWarmSprShowLeft"));
  // Walking past the other places only takes them out of the level: one worm.
  RunUntil(game, 700.0, 150, [] { return false; });
  EXPECT_EQ(WormsRunning(), 1);
  for (int n : ring) EXPECT_FALSE((*g_lpLevel)[n].is_active()) << n;
  ASSERT_TRUE(RunUntil(game, heroX, 300, [&] { return worm->IsIdle(); }));

  // The idle mound is in the actor map too.
  level_play::MapProbe mound(static_cast<int>(worm->x), 440);
  mound.Enter();
  Tick(game);
  if (worm->IsIdle()) {
    EXPECT_EQ(mound.actor, worm);
  }

  // Cycles at heroX: the first bite touches the hero (told as the hero tells it), so it
  // dives without a fish; every later one throws, and each throw takes one hurt.
  int idleTicks = 0;
  size_t fish = creatures_test::ShotsOf(worm).size();  // thrown while the hero walked
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_TRUE(RunUntil(game, heroX, 2000, [&] {
      if (worm->IsIdle()) {
        ++idleTicks;
        EXPECT_EQ(worm->Kill(10.0), 1);
      }
      return worm->fShow == 1;
    }));
    EXPECT_EQ(worm->fLeft, 1);  // the hero is left of every place
    EXPECT_EQ(worm->fBitHero, 0);
    EXPECT_NE(std::find(places.begin(), places.end() - 1, std::make_pair(worm->x, worm->y)), places.end() - 1);
    ASSERT_TRUE(RunUntil(game, heroX, 100, [&] { return worm->fAttack == 1; }));
    EXPECT_EQ(worm->lpSprite, worm->lpSprites->Get("BossWarmSprAttackLeft"));
    worm->Kill(10.0);  // biting: no effect
    if (cycle == 0) worm->OnHeroHurt();
    ASSERT_TRUE(RunUntil(game, heroX, 100, [&] { return worm->fAttack == 0; }));
    if (cycle == 0) {
      EXPECT_EQ(worm->fHide, 1);
      EXPECT_EQ(worm->fWounder, 0);
    } else {
      ASSERT_EQ(worm->fWounder, 1);
      Tick(game);  // the entry tick throws the fish
      const std::vector<CNut*> shots = creatures_test::ShotsOf(worm);
      ASSERT_EQ(shots.size(), ++fish);
      EXPECT_NEAR(shots.back()->vx, -3.0, 0.2);  // the ini's speed, to the left
      EXPECT_EQ(worm->Kill(-10.0), 1);
      EXPECT_EQ(worm->Kill(-10.0), 1);  // once a throw
      if (cycle < 3) {
        EXPECT_EQ(worm->nLives, 2 - cycle);
        EXPECT_EQ(worm->fVulnerable, 0);
      }
    }
    if (cycle == 3) break;
    ASSERT_TRUE(RunUntil(game, heroX, 200, [&] { return worm->IsIdle(); }));
    EXPECT_EQ(worm->nFrame, 0);
    EXPECT_EQ(worm->lpSprite, worm->lpSprites->Get("BossWarmSprShowLeft"));
  }
  EXPECT_GT(idleTicks, 0);
  // The third hurt killed it: the last frame of its dying is held, the level goes on.
  EXPECT_EQ(worm->fDie, 1);
  EXPECT_EQ(worm->lpSprite, worm->lpSprites->Get("BossWarmSprDieLeft"));
  RunUntil(game, heroX, 60, [] { return false; });
  EXPECT_EQ(worm->DrawnFrame(), worm->FrameCount() - 1);
  EXPECT_EQ(worm->fDie, 1);
  EXPECT_EQ(fBossDefeated, 0);
  level_play::MapProbe corpse(static_cast<int>(worm->x), 440);
  corpse.Enter();
  Tick(game);
  EXPECT_EQ(corpse.actor, worm);  // still hurts
  RunUntil(game, worm->x - 100.0, 60, [] { return false; });  // the view comes to it
  level_play::StepAndDraw(game, "");  // a tick with its display entries, then the frame
  EXPECT_TRUE(test_frames::SaveShown("boss_warm"));
  EXPECT_EQ(game.Close(), 0);
}

TEST(Worm, TouchingItHurtsTheHeroAndTellsTheWorm) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW02"));
  CBossWarm* worm = nullptr;
  for (int i = 0; i < 50 && !worm; ++i) {
    Tick(game);
    worm = Worm();
  }
  ASSERT_NE(worm, nullptr);
  EXPECT_EQ(worm->fBitHero, 0);
  // The hero walks into the idle mound at 550.
  for (int i = 0; i < 20 && !g_lpKezo->fHit; ++i) {
    g_lpKezo->PlaceAt(worm->x, kGround);
    level_play::StepAndDraw(game, "");
  }
  EXPECT_EQ(g_lpKezo->fHit, 1);
  EXPECT_EQ(worm->fBitHero, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Worm, BrokenRingsAreReportedOnceAndPlaceNoWorm) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUBW02"));
  const std::vector<int> ring = level_play::RecordsOf("BossWarm");
  ASSERT_EQ(ring.size(), 3u);
  const int worm = ring[0], east = ring[1], west = ring[2];
  Level& level = *g_lpLevel;
  CBossWarmManager& manager = *g_lpBossWarmManager;

  // Walks from the record built (the west place comes into view first).
  struct Case {
    const char* name;
    int built, wormLink, eastLink, westLink, wormStatus;
    int count, found, complete;
    const char* report;
  };
  const std::string noRecord = "BossWarmManager: record 0 is not a record of the level";
  const std::string endless =
      "BossWarmManager: the ring of record " + std::to_string(west) + " never comes back to it: the worm is not placed";
  const Case cases[] = {
      {"whole", west, east, west, worm, 0, 3, worm, 1, nullptr},
      {"a ring of one", worm, worm, west, worm, 0, 1, worm, 1, nullptr},
      {"broken link", west, 0, west, worm, 0, 0, 0, 0, noRecord.c_str()},
      {"endless", west, east, worm, east, 0, 0, worm, 0, endless.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int n : ring) level[n].type |= Lobject::type_active;  // as before anything was built
    level[worm].link = static_cast<std::uint16_t>(c.wormLink);
    level[east].link = static_cast<std::uint16_t>(c.eastLink);
    level[west].link = static_cast<std::uint16_t>(c.westLink);
    level[worm].status = static_cast<std::uint16_t>(c.wormStatus);
    const int before = c.report ? CObjectManager::FaultCount(c.report) : 0;
    const CBossWarmManager::Ring found = manager.WalkRing(level[c.built], c.built);
    if (c.complete) {
      EXPECT_EQ(found.count, c.count);
    }
    EXPECT_EQ(found.worm, c.found);
    EXPECT_EQ(found.complete, c.complete);
    if (c.report) {
      EXPECT_EQ(CObjectManager::FaultCount(c.report), before + 1);
    }
  }
  // A ring without the worm's own record, from the restart copy: reported once, nothing
  // placed, no crash.
  level[worm].link = static_cast<std::uint16_t>(east);
  level[east].link = static_cast<std::uint16_t>(west);
  level[west].link = static_cast<std::uint16_t>(worm);
  CTheGame::tabLevelObjects[worm - 1].status |= 1;
  g_fParkAll = g_fRestartLevel = 1;
  Tick(game, 20);
  EXPECT_EQ(WormsRunning(), 0);
  EXPECT_EQ(CObjectManager::FaultCount("uwaga zerowy element w tablicy BossWarmManager"), 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
