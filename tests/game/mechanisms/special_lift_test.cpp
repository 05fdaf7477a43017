// The special lift: its line and limits from the record and its marker, sinking while
// stood on and rising when left, each change only after 10 ticks of the new state.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "lift_test_support.h"
#include "../map_probe.h"
#include "mechanisms/lift_special.h"

namespace {

using lift_test::FirstOf;

TEST(SpecialLift, LineAndLimitsFromTheRecordAndItsMarker) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("Specialna_Winda");
  ASSERT_GT(n, 0);
  Lobject& record = g_lpLevel->objects[n];
  struct Case {
    int recordY, markerX, markerY, speed;
    double dirX, dirY, top, bottom;
  } const cases[] = {
      {330, 1200, 394, 2, 0.0, 2.0, 330, 394},    // record above its marker: down towards it
      {394, 1200, 330, 2, 0.0, 2.0, 330, 394},    // record below: down away from the marker
      {330, 1140, 330, 3, 3.0, 0.0, 330, 330},    // the same height: away from the marker
      {330, 1200, 394, 0, 0.0, 0.0, 330, 394},    // speed 0: it never moves
  };
  Lobject& marker = g_lpLevel->objects[record.link];
  for (const Case& c : cases) {
    record.y = c.recordY;
    record.param = static_cast<std::uint16_t>(c.speed << 8);
    marker.x = c.markerX;
    marker.y = c.markerY;
    CLiftSpecial lift(g_lpLevel);
    EXPECT_EQ(lift.Construct(n), 1);
    EXPECT_NEAR(lift.dDirX, c.dirX, 1e-9) << c.markerX << "," << c.markerY;
    EXPECT_NEAR(lift.dDirY, c.dirY, 1e-9) << c.markerX << "," << c.markerY;
    EXPECT_EQ(lift.dTopY, c.top);
    EXPECT_EQ(lift.dBottomY, c.bottom);
  }
  record.link = 0;  // unlinked: reported, it stands
  CLiftSpecial lift(g_lpLevel);
  EXPECT_EQ(lift.Construct(n), 0);
  EXPECT_EQ(lift.dDirY, 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(SpecialLift, SinksWhileStoodOnAndRisesWhenLeftAfterTenTicks) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("Specialna_Winda");
  level_play::MoveHero(game, 1100, 440, 250);
  level_play::HeroOutOfPlay();
  level_play::MapProbe probe(1230, 334);
  probe.Enter();
  auto* lift = dynamic_cast<CLiftSpecial*>(level_play::RunningObject(n));
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->GetFlags(), kKindCarrier | kKindSteppedOn);
  EXPECT_TRUE(g_lpLevel->objects[FirstOf("Specialna_winda_marker")].is_active());  // offered, left be
  EXPECT_EQ(lift_test::RunEntries(lift), 1);
  // Placed sinking with nothing on it, it turned to returning after its countdown and
  // rests just above its top point.
  EXPECT_EQ(lift->y, 328.0);
  game.Run(1);
  EXPECT_EQ(probe.platform, lift);
  // Stood on every tick: ten ticks of waiting, then 2 pixels a tick down to the marker.
  int firstMove = 0;
  for (int i = 1; i <= 60; ++i) {
    lift->OnSteppedOn();
    const double before = lift->y;
    game.Run(1);
    if (!firstMove && lift->y != before) firstMove = i;
  }
  EXPECT_GE(firstMove, 10);
  EXPECT_LE(firstMove, 12);
  EXPECT_GT(lift->y, 394.0);
  EXPECT_LE(lift->y, 396.0);
  test_frames::SaveNextTick(game, "special_lift_down");
  // Left: it goes on through the countdown, then rises until just above its record.
  game.Run(80);
  EXPECT_LT(lift->y, 330.0);
  EXPECT_GE(lift->y, 328.0);
  const double rest = lift->y;
  game.Run(10);
  EXPECT_EQ(lift->y, rest);
  // Stepping on and off within 10 ticks restarts the countdown: it does not react.
  for (int i = 0; i < 40; ++i) {
    if ((i / 5) % 2 == 0) lift->OnSteppedOn();
    game.Run(1);
  }
  EXPECT_EQ(lift->y, rest);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
