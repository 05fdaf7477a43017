// The gull: cruising at its height with a nut it drops on its 202nd flying tick and takes
// again out of view; a bomb gull's drop explodes where it lands; a hit lets the missile go
// unarmed, stuns the gull, and after its stun time it climbs back to its height; a gull
// without a missile record is reported and left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/object_manager.h"
#include "creatures/gull.h"
#include "objects/bomb.h"

namespace {

// Holds the hero out of play at (x, 440) until the gull of a record is placed.
CGull* PlacedGull(scenario::Game& game, int record, double heroX) {
  level_play::HeroOutOfPlay();
  for (int i = 0; i < 300; ++i) {
    if (auto* gull = dynamic_cast<CGull*>(level_play::RunningObject(record))) return gull;
    level_play::MoveHero(game, heroX, 440, 1);
  }
  return nullptr;
}

TEST(Gull, ANutGullCruisesAtItsHeightAndDropsItsNutOnItsTwoHundredAndSecondTick) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Gull").at(0);
  CGull* gull = PlacedGull(game, record, 1400);
  ASSERT_NE(gull, nullptr);
  EXPECT_EQ(gull->GetFlags(), kKindCreature);
  EXPECT_EQ(gull->fBombCarrier, 0);
  EXPECT_EQ(gull->nDropDelay, 200);
  EXPECT_EQ(gull->fFaceLeft, 1);  // the hero is on its left
  EXPECT_EQ(gull->dMissileY, gull->y + 16.0);
  int ticks = 0, timer = 0;
  while (gull->MissileHeld() && ticks < 300) {
    timer = gull->nDropTimer;
    // The hero keeps the gull in view.
    level_play::MoveHero(game, gull->x - 60.0, 440, 1);
    ++ticks;
    ASSERT_EQ(gull->y, 300.0) << ticks;
  }
  EXPECT_FALSE(gull->MissileHeld());
  EXPECT_EQ(ticks, 202);
  EXPECT_EQ(timer, 201);
  EXPECT_LT(gull->vx, -1.5);  // cruising left at its speed
  test_frames::SaveNextTick(game, "gull_in_flight");
  // No new nut while it is in view; one once it has left the view.
  level_play::MoveHero(game, gull->x - 60.0, 440, 20);
  EXPECT_FALSE(gull->MissileHeld());
  for (int i = 0; i < 200 && !gull->MissileHeld(); ++i) game.Run(1);
  EXPECT_TRUE(gull->MissileHeld());
  EXPECT_EQ(gull->nDropTimer, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Gull, ABombGullsDropExplodesWhereItLands) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Gull").at(1);
  const int bombRecord = g_lpLevel->objects[record].link;
  CGull* gull = PlacedGull(game, record, 1800);
  ASSERT_NE(gull, nullptr);
  EXPECT_EQ(gull->fBombCarrier, 1);
  EXPECT_EQ(gull->nDropDelay, 600);
  EXPECT_EQ(level_play::RunningObject(bombRecord), nullptr);  // it hangs below the gull
  test_frames::SaveNextTick(game, "gull_with_bomb");
  gull->nDropTimer = 600;  // its time is up: the next tick but one lets the bomb go
  game.Run(2);
  EXPECT_FALSE(gull->MissileHeld());
  auto* bomb = dynamic_cast<CBomb*>(level_play::RunningObject(bombRecord));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->fArmed, 1);
  for (int i = 0; i < 80 && !bomb->fExploding; ++i) game.Run(1);
  EXPECT_EQ(bomb->fExploding, 1);
  EXPECT_GT(bomb->y, 430.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Gull, AHitLetsTheMissileGoUnarmedAndTheGullRecoversAndClimbsBack) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Gull").at(1);
  const int bombRecord = g_lpLevel->objects[record].link;
  CGull* gull = PlacedGull(game, record, 1800);
  ASSERT_NE(gull, nullptr);
  game.Run(5);
  EXPECT_EQ(gull->Hit(2.0, 5.0), 2);
  EXPECT_EQ(gull->GetFlags(), kKindAttacked);
  EXPECT_FALSE(gull->MissileHeld());
  auto* bomb = dynamic_cast<CBomb*>(level_play::RunningObject(bombRecord));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->fArmed, 0);
  EXPECT_EQ(gull->Hit(2.0, 5.0), 2);  // stunned already: nothing new
  int recoveredAfter = 0;
  double lowest = 0.0;
  for (int i = 1; i <= 300 && !recoveredAfter; ++i) {
    game.Run(1);
    lowest = std::max(lowest, gull->y);
    if (gull->GetFlags() == kKindCreature) recoveredAfter = i;
  }
  EXPECT_GE(recoveredAfter, 200);
  EXPECT_LE(recoveredAfter, 203);
  EXPECT_GT(lowest, 430.0);  // it fell to the ground
  EXPECT_EQ(bomb->fExploding, 0);  // and the bomb lies there
  EXPECT_EQ(gull->fFaceLeft, g_lpKezo->dX > gull->x ? 1 : 0);  // away from the hero
  for (int i = 0; i < 250 && gull->y != 280.0; ++i) game.Run(1);
  EXPECT_EQ(gull->y, 280.0);  // back at its height
  game.Run(5);
  EXPECT_EQ(gull->y, 280.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Gull, AGullWithoutAMissileRecordIsReportedOnceAndLeftOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADGULL"));
  const int record = level_play::RecordsOf("Gull").at(0);
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, 700, 440, 60);
  level_play::MoveHero(game, 100, 440, 60);
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  EXPECT_EQ(CObjectManager::FaultCount("CGull::Init:  UWAGA!!!   niezlinkowana mewa z pociskiem  (x=500,y=300)  !!!"), 1);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
