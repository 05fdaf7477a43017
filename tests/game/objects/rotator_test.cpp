// Rotators: waits, the turn of each mode counted in the manager's ticks, the harmful and
// solid frames written into the two maps.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "../record_builder.h"
#include "base/globals.h"
#include "objects/rotator_manager.h"

namespace {

constexpr int kRunning = 0x2000;
constexpr int kBack = 0x1000;
constexpr int kBlade = 8;  // frames of the level's two rotator sprites
constexpr int kBlock = 4;

// A started POMI01 whose rotator manager counts only the builds of the test.
class RotatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("POMI01"));
    game.Run(1);
    ASSERT_NE(g_lpRotatorManager, nullptr);
    manager().Run(nullptr, nullptr);
    manager().Run(nullptr, nullptr);  // no build in between: the count starts again at 0
    ASSERT_EQ(manager().TickCounter(), 0u);
  }
  void TearDown() override { EXPECT_EQ(game.Close(), 0); }
  static CRotatorManager& manager() { return *g_lpRotatorManager; }
  // One counted tick: the build, then the manager's own run.
  void Tick(Lobject& record) {
    record_builder::Build(manager(), record, number);
    manager().Run(nullptr, nullptr);
  }
  // A rotator record on the level's blade (8 frames) or block (4 frames) sprite.
  Lobject Record(int frames, int mode, int speedIndex, int state, int waits) {
    Lobject r{};
    for (int n : level_play::RecordsOf("rotator"))
      if (g_lpLevel->sprites.soper(g_lpLevel->objects[n].sprite).phases == frames) {
        r = g_lpLevel->objects[n];
        number = n;
      }
    EXPECT_NE(number, 0) << "no rotator of " << frames << " frames";
    r.x = 200;
    r.y = 400;
    r.frame = 0;
    r.param = static_cast<std::uint16_t>(mode | speedIndex << 8);
    r.status = static_cast<std::uint16_t>(state);
    r.param2 = static_cast<std::uint16_t>(waits);
    r.user.short1 = 0;
    return r;
  }

  scenario::Game game;
  int number = 0;
};

TEST(RotatorWaits, NibblesGiveTenBuildsEachWithZeroAndFifteenApart) {
  const int cases[][2] = {{0, 1}, {1, 10}, {7, 70}, {14, 140}, {15, 750}};
  for (const auto& c : cases) EXPECT_EQ(CRotatorManager::WaitOf(c[0]), c[1]) << c[0];
}

TEST_F(RotatorTest, SpeedsComeFromTheIniFile) {
  EXPECT_EQ(manager().Speed(0), 1);
  EXPECT_EQ(manager().Speed(1), 2);
  EXPECT_EQ(manager().Speed(15), 35);
}

TEST_F(RotatorTest, ModeOneTurnsOnceInFramesTimesSpeedCountedTicksThenWaits) {
  Lobject r = Record(kBlade, 1, 1, 0, 0);  // speed 2, no waits: starts at the first build
  std::vector<int> frames;
  for (int i = 0; i < 15; ++i) {
    Tick(r);
    frames.push_back(r.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0}));
  EXPECT_EQ(r.param & kRunning, 0);
  EXPECT_EQ(r.user.short1, 0);
}

TEST_F(RotatorTest, ModeThreeGoesToTheLastFrameWaitsAndComesBack) {
  Lobject r = Record(kBlock, 3, 0, 0, 0);  // speed 1
  std::vector<int> frames, back;
  for (int i = 0; i < 9; ++i) {
    Tick(r);
    frames.push_back(r.frame);
    back.push_back(r.param & kBack ? 1 : 0);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 3, 2, 1, 0, 0, 1}));
  EXPECT_EQ(back, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0, 0}));
}

TEST_F(RotatorTest, ModeTwoRunsBackwardAndModeFourNeverStops) {
  Lobject two = Record(kBlock, 2, 0, 0, 0);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    Tick(two);
    frames.push_back(two.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 0}));
  Lobject four = Record(kBlock, 4, 1, 0, 0);  // speed 2: the frame follows the tick count
  for (int i = 0; i < 20; ++i) Tick(four);
  EXPECT_NE(four.param & kRunning, 0);
  EXPECT_EQ(four.frame, ((manager().TickCounter() - 1) / 2) % 4);  // its last counted tick's
}

TEST_F(RotatorTest, AWaitNibbleOfFifteenWaitsSevenHundredFiftyBuilds) {
  Lobject r = Record(kBlade, 1, 0, 0, 0xf0);
  int builds = 0;
  while (builds < 1000 && !(r.param & kRunning)) {
    Tick(r);
    ++builds;
  }
  EXPECT_EQ(builds, 752);  // counted 0 .. 750, then more than 750
}

TEST_F(RotatorTest, HarmfulFramesGoIntoTheActorMapAndSolidOnesIntoThePlatformMap) {
  struct Case {
    int firstPlusOne;
    int frame;
    bool harmful;
  } const cases[] = {{0, 0, true}, {1, 0, true}, {3, 1, false}, {3, 2, true}, {3, 3, true}};
  for (const Case& c : cases) {
    Lobject r = Record(kBlock, 0, 0, 1, c.firstPlusOne << 8);  // mode 0: the frame stays
    r.frame = static_cast<std::uint16_t>(c.frame);
    g_lpActorMap->reset();
    Tick(r);
    CTheGame* owner = level_play::ActorAt(200, 400);
    EXPECT_EQ(owner == manager().HarmfulOwner(), c.harmful) << c.firstPlusOne << " " << c.frame;
    if (owner) {
      EXPECT_EQ(owner->GetFlags(), kKindHarms);
    }
  }
  Lobject solid = Record(kBlock, 0, 0, 2, 0);
  ResetCollisionMaps();
  Tick(solid);
  ASSERT_EQ(level_play::PlatformAt(200, 400), manager().SolidOwner());
  EXPECT_EQ(manager().SolidOwner()->GetFlags(), kKindCreature);
  EXPECT_EQ(level_play::ActorAt(200, 400), nullptr);
}

TEST_F(RotatorTest, TheTickCountRunsOnlyWhileRotatorsAreBuiltEveryTick) {
  Lobject r = Record(kBlock, 4, 0, 0, 0);
  for (int i = 0; i < 5; ++i) Tick(r);
  EXPECT_EQ(manager().TickCounter(), 5u);
  manager().Run(nullptr, nullptr);
  EXPECT_EQ(manager().TickCounter(), 0u);
}

}  // namespace
