// The merry-go-round: its start angle from where the platform lies about its centre, its
// turn by the tick counter (all of one speed in step), riders' speed, and the pair of
// records of which only the first to come into view places the platform.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "lift_test_support.h"
#include "mechanisms/merry_go_round.h"

namespace {

using lift_test::FirstOf;

int PlaceAlone(CMerryGoRound& platform, int n, int tick) {
  return lift_test::PlaceAlone(tick, [&] { return platform.Init(n, 0.0, 0.0, 6500, nullptr); });
}

TEST(MerryGoRound, StartAngleFromThePlatformsPlaceAboutItsCentre) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("karuzela");
  Lobject& platform = g_lpLevel->objects[n];
  const Lobject& centre = g_lpLevel->objects[platform.link];
  struct Case {
    int dx, dy;     // the platform's place from the centre
    int clockwise;
    int a0;
    double x, y;    // placed at tick 0, from the centre
  } const cases[] = {
      {0, 60, 0, 0, 60, 0},       // straight below: index 0, to the right
      {0, -60, 0, 180, -60, 0},   // straight above: to the left
      {60, 0, 0, 90, 0, -60},     // to the right: above
      {-60, 0, 0, 270, 0, 60},    // to the left: below
      {0, 60, 1, 0, 60, 0},       // clockwise: index 359
  };
  for (const Case& c : cases) {
    platform.x = centre.x + c.dx;
    platform.y = centre.y + c.dy;
    platform.status = static_cast<std::uint16_t>(c.clockwise ? 0x2 : 0);
    CMerryGoRound placed(g_lpLevel);
    ASSERT_EQ(PlaceAlone(placed, n, 0), 1);
    EXPECT_EQ(placed.nStartAngle, c.a0) << c.dx << "," << c.dy;
    EXPECT_EQ(placed.nAngle, c.clockwise ? 359 - c.a0 : c.a0);
    EXPECT_NEAR(placed.dRadius, 60.0, 1e-9);
    EXPECT_NEAR(placed.x - centre.x, c.x, 1.1) << c.dx << "," << c.dy;
    EXPECT_NEAR(placed.y - centre.y, c.y, 1.1) << c.dx << "," << c.dy;
  }
  // Clockwise at one degree a tick: 359, 358, 357 ...
  platform.param = 0x100;
  CMerryGoRound clockwise(g_lpLevel);
  ASSERT_EQ(PlaceAlone(clockwise, n, 0), 1);
  std::vector<int> angles;
  for (int tick = 1; tick <= 3; ++tick) {
    g_nTickCount = tick;
    clockwise.Run(nullptr, nullptr);
    angles.push_back(clockwise.nAngle);
  }
  EXPECT_EQ(angles, (std::vector<int>{358, 357, 356}));
  // Speed 0: it stands at its start index.
  platform.param = 0;
  CMerryGoRound still(g_lpLevel);
  ASSERT_EQ(PlaceAlone(still, n, 77), 1);
  g_nTickCount = 78;
  still.Run(nullptr, nullptr);
  EXPECT_EQ(still.vx, 0.0);
  EXPECT_EQ(still.vy, 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(MerryGoRound, TurnsInStepWithTheTickCounterAndPlacesOnce) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("karuzela");
  const int centre = FirstOf("karuzela_marker");
  level_play::MoveHero(game, 1700, 440, 250);
  level_play::HeroOutOfPlay();
  CTheGame* running = level_play::RunningObject(n);
  if (!running) running = level_play::RunningObject(centre);
  auto* platform = dynamic_cast<CMerryGoRound*>(running);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(lift_test::RunEntries(platform), 1);  // the second record placed nothing
  EXPECT_FALSE(g_lpLevel->objects[n].is_active());
  EXPECT_FALSE(g_lpLevel->objects[centre].is_active());
  EXPECT_EQ(platform->GetFlags(), kKindCarrier);
  for (int i = 0; i < 50; ++i) {
    const double x = platform->x, y = platform->y;
    game.Run(1);
    EXPECT_NEAR(platform->x - x, platform->GetVX(), 1e-9);
    EXPECT_NEAR(platform->y - y, platform->GetVY(), 1e-9);
    // The speeds add up to the circle's point of the angle.
    EXPECT_NEAR(platform->x, 1800 + 60 * platform->m_dCos[platform->nAngle], 1e-6);
    EXPECT_NEAR(platform->y, 360 - 60 * platform->m_dSin[platform->nAngle], 1e-6);
  }
  // One built at the same tick count stands where the running one stands.
  CMerryGoRound late(g_lpLevel);
  ASSERT_EQ(PlaceAlone(late, n, g_nTickCount - 1), 1);  // the count of the tick that ran
  EXPECT_EQ(late.nAngle, platform->nAngle);
  test_frames::SaveNextTick(game, "merry_go_round");
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
