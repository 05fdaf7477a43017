// The small clam: its walk, watch and spit cycle, the missile's velocity from its ring,
// the hero's height, the watch after an attack with the hero behind, water, a broken ring.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "base/object_manager.h"
#include "creatures/small_clam.h"
#include "creatures_test_support.h"

namespace {

using creatures_test::CreatureOf;
using creatures_test::ShotsOf;

// Holds the hero at (hx, hy) until the clam has been through its first attack.
CSmallClam* UntilAttackEnds(scenario::Game& game, int record, double hx, double hy) {
  CSmallClam* clam = nullptr;
  bool attacked = false;
  for (int i = 0; i < 800; ++i) {
    level_play::MoveHero(game, hx, hy, 1);
    if (!clam) clam = CreatureOf<CSmallClam>(record);
    if (clam && clam->fAttacking && !clam->fWatching) attacked = true;
    if (attacked && clam->fWatching) return clam;
  }
  ADD_FAILURE() << "the clam never attacked";
  return clam;
}

TEST(SmallClam, SpitsOnlyAtAHeroLevelWithIt) {
  const struct {
    double heroY;
    size_t shots;
  } cases[] = {{440.0, 1}, {300.0, 0}};  // 40 below it; exactly 100 above it
  for (const auto& c : cases) {
    scenario::Game game;
    ASSERT_TRUE(game.Start("PONU01"));
    level_play::HeroOutOfPlay();
    const int record = level_play::RecordsOf("SmallClam").at(0);
    CSmallClam* clam = UntilAttackEnds(game, record, 1500.0, c.heroY);
    ASSERT_NE(clam, nullptr);
    const std::vector<CNut*> shots = ShotsOf(clam);
    ASSERT_EQ(shots.size(), c.shots) << c.heroY;
    if (c.shots) {
      EXPECT_EQ(clam->fFaceLeft, 1);
      EXPECT_EQ(clam->dMissileVX, -3.0);  // 3.5 from its ring, a whole 3 toward its facing
      EXPECT_EQ(clam->dMissileVY, 1.0);
      EXPECT_EQ(clam->dLaunchY, 392.0);
      EXPECT_EQ(shots[0]->GetFlags(), kKindHarms);
      EXPECT_TRUE(test_frames::Save(game, "clam_spits"));
    }
    EXPECT_EQ(game.Close(), 0);
  }
}

TEST(SmallClam, AnAttackEndingWithTheHeroBehindMakesItWatchTwiceAndTurn) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PONU01"));
  level_play::HeroOutOfPlay();
  const int record = level_play::RecordsOf("SmallClam").at(0);
  CSmallClam* clam = nullptr;
  for (int i = 0; i < 800 && !(clam && clam->fAttacking && !clam->fWatching); ++i) {
    level_play::MoveHero(game, 1500, 440, 1);
    clam = CreatureOf<CSmallClam>(record);
  }
  ASSERT_TRUE(clam && clam->fAttacking);
  ASSERT_EQ(clam->fFaceLeft, 1);
  // The hero passes behind it while it spits.
  int watch = 0;
  for (int i = 0; i < 100 && !clam->fWatching; ++i) level_play::MoveHero(game, 1900, 440, 1);
  EXPECT_EQ(clam->nWatchCount, 2);
  for (; watch < 100 && clam->fWatching; ++watch) level_play::MoveHero(game, 1900, 440, 1);
  EXPECT_GT(watch, 8);  // two cycles of its four-frame watch sprite
  EXPECT_EQ(clam->fFaceLeft, 0);
  EXPECT_EQ(clam->fAttacking, 0);
  EXPECT_EQ(clam->nWatchCount, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(SmallClam, DrownsAtOnceInWaterAndIsNeverReturned) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("PONU02"));
  level_play::HeroOutOfPlay();
  const int wader = level_play::RecordsOf("SmallClam").at(1);
  CSmallClam* clam = nullptr;
  for (int i = 0; i < 600 && !(clam && clam->fDrowning); ++i) {
    level_play::MoveHero(game, 1300, 440, 1);
    if (!clam) clam = CreatureOf<CSmallClam>(wader);
  }
  ASSERT_TRUE(clam && clam->fDrowning);
  EXPECT_LT(clam->x, 1500.0);
  const double y = clam->y;
  level_play::MoveHero(game, 1300, 440, 20);
  EXPECT_GT(clam->y, y + 5.0);  // sinking
  for (int i = 0; i < 800 && level_play::RunPriority(clam) != -1; ++i) level_play::MoveHero(game, 1300, 440, 1);
  EXPECT_EQ(level_play::RunPriority(clam), -1);
  EXPECT_FALSE(g_lpLevel->objects[wader].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(SmallClam, ARingThatDoesNotComeBackIsReportedOnce) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADSHOOTERS"));
  level_play::HeroOutOfPlay();
  const int record = level_play::RecordsOf("SmallClam").at(0);
  CSmallClam* clam = nullptr;
  for (int i = 0; i < 300 && !clam; ++i) {
    level_play::MoveHero(game, 1150, 440, 1);
    clam = CreatureOf<CSmallClam>(record);
  }
  ASSERT_NE(clam, nullptr);
  EXPECT_EQ(CObjectManager::FaultCount("CSmallClam::Init:  UWAGA!!!   niezlinkowana malza  (x=1260,y=400)  !!!"), 1);
  EXPECT_NE(clam->lpMissileSprite, nullptr);  // what it read stays
  EXPECT_EQ(clam->dMissileVY, 1.0);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
