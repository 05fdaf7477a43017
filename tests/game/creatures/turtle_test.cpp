// The turtle: woken by a weak hit, it stands up facing the hero's way and runs as a
// platform that the hero rides; it lies down again after its range, slides into what it
// meets as a shell, and is handed back to the level as soon as it parks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "creatures/turtle.h"
#include "creatures/turtle_manager.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

// A started POMI01 with the turtle built and waiting; the hero out of play nearby.
class TurtleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("POMI01"));
    const std::vector<int> turtles = level_play::RecordsOf("Turtle");
    ASSERT_EQ(turtles.size(), 1u);
    record = turtles[0];
    level_play::HeroOutOfPlay();
    level_play::MoveHero(game, 1350, 440, 150);
    turtle = dynamic_cast<CTurtle*>(level_play::RunningObject(record));
    ASSERT_NE(turtle, nullptr);
    probe.Enter(level_play::MapProbe::kLast);
  }
  void TearDown() override { EXPECT_EQ(game.Close(), 0); }
  // One tick with the probe on the turtle's body.
  void Tick() {
    probe.MoveTo(static_cast<int>(turtle->x), static_cast<int>(turtle->y) - 4);
    level_play::MoveHero(game, 1350, 440, 1);
  }
  // Wakes the turtle with the hero facing left or right and ticks until it runs.
  void WakeAndLand(int heroFacesLeft) {
    g_lpKezo->fFacingLeft = heroFacesLeft;
    ASSERT_EQ(turtle->Hit(0.0, 5.0), 2);
    for (int i = 0; i < 60 && (turtle->fStandUp || turtle->fStartSounded || !turtle->dVX); ++i) Tick();
    ASSERT_FALSE(turtle->fWaiting);
    ASSERT_NE(turtle->dVX, 0.0);
  }

  level_play::MapProbe probe{0, 0};  // outlives the game's run list
  scenario::Game game;
  int record = 0;
  CTurtle* turtle = nullptr;
};

TEST_F(TurtleTest, AWeakHitWakesAWaitingTurtleOnlyAndAStrongOneDoesNothing) {
  EXPECT_EQ(turtle->fWaiting, 1);
  EXPECT_EQ(turtle->GetFlags(), kKindBouncer);
  Tick();
  EXPECT_EQ(probe.actor, turtle);  // waiting: among the actors only
  EXPECT_EQ(probe.platform, nullptr);
  const double y = turtle->y;
  const int display = turtle->nDisplayPriority;
  EXPECT_EQ(turtle->Hit(0.0, 100.0), 0);
  EXPECT_EQ(turtle->Kill(10.0), 0);
  EXPECT_EQ(turtle->fWaiting, 1);
  EXPECT_EQ(turtle->Hit(0.0, 5.0), 2);
  EXPECT_EQ(turtle->y, y - 5.0);
  EXPECT_EQ(turtle->dVY, 5.0);  // "JumpPower"
  EXPECT_EQ(turtle->GetFlags(), kKindCarrier);
  EXPECT_EQ(turtle->nDisplayPriority, display + 250);
  EXPECT_EQ(turtle->nRunPriority, CTurtle::kAwakePriority);
  EXPECT_EQ(turtle->Hit(0.0, 5.0), 0);  // standing up: nothing
  EXPECT_EQ(turtle->nDisplayPriority, display + 250);
  Tick();
  EXPECT_EQ(probe.actor, nullptr);  // in the air: in neither map
  EXPECT_EQ(probe.platform, nullptr);
}

TEST_F(TurtleTest, RunsTheWayTheHeroFacedNotTowardHimAsAPlatformInTheFirstMap) {
  WakeAndLand(0);  // the hero stands on its left, facing right
  EXPECT_EQ(turtle->fFaceLeft, 0);
  const double x = turtle->x;
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_GT(turtle->x, x + 10.0);
  EXPECT_EQ(probe.platform, turtle);
  EXPECT_EQ(probe.actor, nullptr);
  EXPECT_NEAR(turtle->GetVX(), 1.5, 1e-9);  // what riders are moved by: the last gain would reach 2
  EXPECT_EQ(turtle->nRunPriority, CTurtle::kAwakePriority);
}

TEST_F(TurtleTest, WithNoRangeItLiesDownAtTheEndOfItsFirstRunCycleAndWaitsAgain) {
  WakeAndLand(0);
  turtle->nRange = 0;
  int lay = -1;
  for (int i = 0; i < 8 && lay < 0; ++i) {
    Tick();
    if (turtle->fLieDown && turtle->fLieHop) lay = i;
  }
  ASSERT_GE(lay, 0);
  EXPECT_GT(turtle->dVY, 0.0);  // the hop
  for (int i = 0; i < 60 && !(turtle->fWaiting && turtle->dVY == 0.0); ++i) Tick();
  EXPECT_EQ(turtle->fWaiting, 1);
  Tick();
  EXPECT_EQ(turtle->GetFlags(), kKindBouncer);
  EXPECT_EQ(probe.actor, turtle);
}

TEST_F(TurtleTest, ParkedItIsHandedBackAtOnceAndRebuiltWaitingWhereItWasPlaced) {
  WakeAndLand(0);
  for (int i = 0; i < 400 && level_play::RunPriority(turtle) != -1; ++i) level_play::MoveHero(game, 400, 440, 1);
  ASSERT_EQ(level_play::RunPriority(turtle), -1);
  EXPECT_TRUE(g_lpLevel->objects[record].is_active());
  for (int i = 0; i < 400 && level_play::RunPriority(turtle) < 0; ++i) level_play::MoveHero(game, 1350, 440, 1);
  ASSERT_EQ(level_play::RunningObject(record), turtle);
  EXPECT_EQ(turtle->fWaiting, 1);
  EXPECT_NEAR(turtle->x, 1500.0, 1.0);
}

TEST_F(TurtleTest, TheHeroStandingOnARunningTurtleRidesAlong) {
  WakeAndLand(0);
  g_lpKezo->fInCannon = 0;  // the hero in play again
  for (int i = 0; i < 20; ++i) {
    g_lpKezo->PlaceAt(turtle->x, turtle->y - 18.0);
    g_lpKezo->vx = g_lpKezo->vy = 0.0;
    game.Run(1);
  }
  const double heroX = g_lpKezo->dX;
  const double turtleX = turtle->x;
  game.Run(30);
  EXPECT_GT(g_lpKezo->dX, heroX + 30.0);
  EXPECT_NEAR(g_lpKezo->dX - turtle->x, heroX - turtleX, 6.0);
  CTheGame::ClearDisplayList();  // only the last tick's sprites in the picture
  game.Run(1);
  game.Frame();
  EXPECT_TRUE(test_frames::SaveShown("turtle_ride"));
}

}  // namespace
