// The root's defaults and shared operations: pop-out jumps, waking, positions.
#include "base/globals.h"
#include "hero/kezo.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
using RootTest = ShellTest;

// No hero, camera or map is set up here: the base Run ignores its null managers and returns 0,
// which the run pass takes as "keep the entry's priority".
TEST_F(RootTest, ConstructionClearsStateAndPutsTheWaterLineBelowEveryLevel) {
  CTheGame object;
  EXPECT_EQ(object.lpLevel, nullptr);
  EXPECT_EQ(object.GetOwner(), nullptr);
  EXPECT_EQ(object.nParkCountdown, 0);
  EXPECT_EQ(object.fHidden, 0);
  EXPECT_EQ(object.GetVX(), 0.0);
  EXPECT_EQ(object.dWaterLine, 130000.0);
  EXPECT_EQ(object.Run(nullptr, nullptr), 0);
  EXPECT_EQ(object.Carry(0, 1.0, 2.0), 0.0);
}

// Probe's WakeUp calls this base version before giving its scripted answer, so its countdown is
// ended here too.
TEST_F(RootTest, WakeUpsDefaultStaysParkedAndEndsTheCountdown) {
  CTheGame object;
  object.nParkCountdown = 5;
  EXPECT_EQ(object.WakeUp(), kRunParked);
  EXPECT_EQ(object.nParkCountdown, 0);
}

// The jump moves the object 10 pixels up and 10 sideways: from x 150, right of the hero at 100, it
// lands at 160 with vx 4. At exactly 100 it counts as left and lands at 90.
TEST_F(RootTest, PopOutWithoutRandomJumpsAwayFromTheHeroAndLeftAtItsX) {
  CKezo hero;
  hero.dX = 100.0;
  g_lpKezo = &hero;
  struct Case {
    double x, expectX, expectVx;
  } cases[] = {{50.0, 40.0, -4.0}, {100.0, 90.0, -4.0}, {150.0, 160.0, 4.0}};
  for (const Case& c : cases) {
    CTheGame object;
    object.x = c.x;
    object.y = 200.0;
    object.fHidden = 1;
    object.PopOut(0);
    EXPECT_EQ(object.x, c.expectX) << c.x;
    EXPECT_EQ(object.y, 190.0);
    EXPECT_EQ(object.vx, c.expectVx);
    EXPECT_EQ(object.vy, 8.0);
    EXPECT_EQ(object.fHidden, 0);
    EXPECT_EQ(object.nPopOutTimer, 30);
  }
}

// SetUp seeded the generator with 1 and left no hero. A final seed of 172, the second draw, shows
// that no third number was taken.
TEST_F(RootTest, PopOutWithRandomDrawsTwiceFromTheGenerator) {
  // Seed 1 draws 41 and 172: a = 41 % 11 = 8, b = 172 % 11 = 7.
  CTheGame object;
  object.x = 100.0;
  object.y = 100.0;
  object.PopOut(1);
  EXPECT_EQ(object.vy, 4.5);
  EXPECT_EQ(object.y, 92.0);
  EXPECT_EQ(object.vx, 3.0);
  EXPECT_EQ(object.x, 101.5);
  EXPECT_EQ(CTheGame::seed, 172);
}

// The fractions keep their sign: -7.75 gives the whole part -7, the owner's -3.5 gives -0.5, and
// together they make -7.5.
TEST_F(RootTest, SplitPositionKeepsWholePixelsAndTakesTheOwnersFractions) {
  CTheGame platform;
  platform.x = 10.25;
  platform.y = -3.5;
  double px = 41.9, py = -7.75;
  CTheGame::SplitPosition(&platform, &px, &py);
  EXPECT_DOUBLE_EQ(px, 41.25);
  EXPECT_DOUBLE_EQ(py, -7.5);
}

// The legs 30 and 40 give 50; reading x, which is still 0, in place of dX would give 40.
TEST_F(RootTest, DistanceToHeroMeasuresFromItsCurrentPosition) {
  CKezo hero;
  hero.x = 0.0;  // the end of its last tick; the current position counts
  hero.dX = 30.0;
  hero.dY = 40.0;
  g_lpKezo = &hero;
  EXPECT_DOUBLE_EQ(CTheGame::DistanceToHero(0.0, 0.0), 50.0);
}

// The caller owns the returned sprite, hence the unique_ptr. A failed load still yields an object
// with a frame.
TEST_F(RootTest, ASpriteThatDoesNotLoadComesBackEmpty) {
  std::unique_ptr<Sprite> sprite(CTheGame::LoadSprite("no such sprite"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->frame, nullptr);
}

}  // namespace
