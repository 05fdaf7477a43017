// Lifts and conveyors: the path and its synchronised start, the cycle that lands on each
// point, riders' speed, belts, parking and placing again through any ring member, and a
// ring that cannot be built.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "base/object_manager.h"
#include "../map_probe.h"
#include "lift_test_support.h"
#include "mechanisms/lift.h"

namespace {

using lift_test::FirstOf;

int PlaceAlone(CLift& lift, int n, int tick) {
  return lift_test::PlaceAlone(tick, [&] { return lift.Init(n, 0.0, 0.0, 5500); });
}

TEST(Lifts, PathStepsAndTheSynchronisedStart) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  game.Run(1);
  const int n = FirstOf("winda");
  ASSERT_GT(n, 0);
  CLift lift(g_lpLevel);
  ASSERT_EQ(PlaceAlone(lift, n, 0), 1);
  // 100 pixels at speed 5: d = 21, two steps of 21 frames at 100/21 a tick.
  ASSERT_EQ(lift.tabSteps.GetSize(), 3u);
  EXPECT_EQ(lift.tabSteps[0].nFrames, 21u);
  EXPECT_DOUBLE_EQ(lift.tabSteps[0].dVX, 100.0 / 21.0);
  EXPECT_EQ(lift.tabSteps[1].nStartX, 300);
  EXPECT_DOUBLE_EQ(lift.tabSteps[1].dVX, -100.0 / 21.0);
  EXPECT_EQ(lift.tabSteps[2].nFrames, 0u);
  EXPECT_EQ(lift.GetFlags(), kKindCarrier);
  EXPECT_EQ(lift.fRunning, 1);
  EXPECT_NE(lift.lpMarkerSprite, nullptr);
  ASSERT_EQ(lift.nIloscBarierek, 1);  // the barrier rides 24 pixels right of the lift record
  EXPECT_EQ(lift.tabBarriers[0].nDX, 24);
  EXPECT_EQ(lift.tabBarriers[0].nDY, 0);

  struct Case {
    int tick;
    bool unsynchronised;
    int step, stepTick;
    double x;
  } const cases[] = {
      {0, false, 0, 0, 200.0},
      {30, false, 1, 9, 300.0 - 9 * 100.0 / 21.0},
      {42, false, 0, 0, 200.0},  // the synchronised start counts 42 ticks a cycle
      {21, false, 0, 21, 200.0 + 21 * 100.0 / 21.0},
      {30, true, 0, 0, 200.0},  // unsynchronised: the lift record whatever the tick
  };
  Lobject& record = g_lpLevel->objects[n];
  for (const Case& c : cases) {
    record.status = static_cast<std::uint16_t>(c.unsynchronised ? record.status | 0x100 : record.status & ~0x100);
    CLift placed(g_lpLevel);
    ASSERT_EQ(PlaceAlone(placed, n, c.tick), 1) << c.tick;
    EXPECT_EQ(placed.nStep, c.step) << c.tick;
    EXPECT_EQ(placed.nStepTick, c.stepTick) << c.tick;
    EXPECT_NEAR(placed.x, c.x, 1e-9) << c.tick;
    EXPECT_EQ(placed.y, 360.0) << c.tick;
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(Lifts, RunsItsCycleLandingOnEachPointAndCarriesByItsSpeed) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  level_play::MoveHero(game, 150, 440, 60);
  const int n = FirstOf("winda");
  level_play::MapProbe probe(0, 364);
  probe.Enter();
  auto* lift = dynamic_cast<CLift*>(level_play::RunningObject(n));
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift_test::RunEntries(lift), 1);  // the marker and the barrier placed nothing more
  EXPECT_FALSE(g_lpLevel->objects[FirstOf("winda_marker")].is_active());
  // The hero put on it rides along: he keeps his place on it while it runs.
  CKezo& rider = *g_lpKezo;
  rider.PlaceAt(lift->x + 10.0, lift->y + 3.0);
  game.Run(3);
  ASSERT_EQ(rider.o_lpStandOn, lift) << rider.dX << "," << rider.dY;
  const double seat = rider.dX - lift->x;
  std::vector<double> xs;
  bool atMarker = false, atRecord = false;
  for (int i = 0; i < 88; ++i) {
    game.Run(1);
    EXPECT_NEAR(rider.dX - lift->x, seat, 1.0) << i;
    probe.MoveTo(static_cast<int>(lift->x) + 30, 364);
    xs.push_back(lift->x);
    atMarker = atMarker || lift->x == 300.0;
    atRecord = atRecord || lift->x == 200.0;
  }
  EXPECT_TRUE(atMarker);
  EXPECT_TRUE(atRecord);
  for (std::size_t i = 44; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i], xs[i - 44]) << i;  // 22 ticks a point
  EXPECT_EQ(probe.platform, lift);  // where it stood in the last tick
  test_frames::SaveNextTick(game, "lift");
  EXPECT_EQ(game.Close(), 0);
}

TEST(Lifts, ConveyorBeltSpeedsAndFrames) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  game.Run(1);
  const int n = FirstOf("Tasmociag_plaski");
  ASSERT_GT(n, 0);
  Lobject& record = g_lpLevel->objects[n];
  struct Case {
    int frame;
    bool variant;
    int word;
    double vx, vy;
  } const cases[] = {
      {0, false, 0x32, -5.85, 0.94},
      {1, false, 0x32, 5.85, 0.94},
      {1, true, 0x3200, 5.85, -0.94},
      {0, true, 0x3200, -5.85, -0.94},
      {2, false, 0xff32, 5.85, 0.94},  // without the variant bit the high byte is not read
  };
  for (const Case& c : cases) {
    record.frame = static_cast<std::uint16_t>(c.frame);
    record.param2 = static_cast<std::uint16_t>(c.word);
    record.type = static_cast<std::uint16_t>(c.variant ? record.type | Lobject::type_variant
                                                      : record.type & ~Lobject::type_variant);
    CLift belt(g_lpLevel);
    ASSERT_EQ(PlaceAlone(belt, n, 7), 1);
    EXPECT_EQ(belt.GetFlags(), kKindShelf1);
    EXPECT_NEAR(belt.dBeltVX, c.vx, 1e-9) << c.word;
    EXPECT_NEAR(belt.dBeltVY, c.vy, 1e-9) << c.word;
    EXPECT_EQ(belt.nFrame, 7 % 4);  // the tick counter's frame, whatever the record's
    EXPECT_EQ(belt.x, record.x);
  }
  // Running left the frames count down and skip frame 0; the belt itself stays.
  record.frame = 0;
  CLift belt(g_lpLevel);
  ASSERT_EQ(PlaceAlone(belt, n, 2), 1);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    belt.Run(nullptr, nullptr);
    frames.push_back(belt.nFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 3, 2, 1, 3, 2}));
  EXPECT_EQ(belt.x, record.x);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Lifts, ParksWhenAllItsPointsAreFarAndIsPlacedAgainInStep) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  level_play::MoveHero(game, 150, 440, 30);
  const int n = FirstOf("winda");
  CTheGame* lift = level_play::RunningObject(n);
  ASSERT_NE(lift, nullptr);
  level_play::MoveHero(game, 1300, 440, 250);
  EXPECT_EQ(level_play::RunningObject(n), nullptr);  // parked and given back at once
  for (int member : {n, FirstOf("winda_marker"), FirstOf("winda_bariera")})
    EXPECT_TRUE(g_lpLevel->objects[member].is_active()) << member;
  EXPECT_EQ(g_lpLevel->objects[n].user.short1, 1);  // it was running
  level_play::MoveHero(game, 150, 440, 250);
  auto* again = dynamic_cast<CLift*>(level_play::RunningObject(n));
  ASSERT_EQ(again, lift);
  EXPECT_EQ(lift_test::RunEntries(again), 1);
  const double x = again->x;
  game.Run(3);
  EXPECT_NE(again->x, x);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Lifts, ABrokenRingIsReportedAndNotPlaced) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("winda");
  Lobject& markA = g_lpLevel->objects[n + 1];  // the lift's marker follows it
  ASSERT_EQ(markA.x, 300);
  // A link out of the level: once the lift has gone back to the level, the builder
  // skips it and the game goes on.
  game.Run(1);
  level_play::MoveHero(game, 1300, 440, 250);
  markA.link = static_cast<std::uint16_t>(g_lpLevel->size + 5);
  level_play::MoveHero(game, 150, 440, 250);
  EXPECT_EQ(level_play::RunningObject(n), nullptr);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  // A ring that stops at the marker.
  CObjectManager::ForgetReports();
  markA.link = 0;
  CLift lift(g_lpLevel);
  EXPECT_EQ(PlaceAlone(lift, n, 0), 0);
  EXPECT_EQ(CObjectManager::FaultCount("CLift::Init: (x=300,y=360) UWAGA!!!   niezlinkowana winda    !!!"), 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
