// The rope flame: built as its place reaches the edge of the view, it waits until the hero
// comes within 20 pixels horizontally, then climbs a pixel a tick with its rope piece, the
// flame harmful and the rope a rope, until it leaves the view; then its record goes back
// to the level at once.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "creatures/fire_rope.h"
#include "test_support.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

TEST(FireRope, WaitsForTheHeroThenClimbsOutOfTheViewAndGoesBackToTheLevel) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POFT01"));
  const int record = level_play::RecordsOf("FireRope")[0];
  // Right of the sundew, out of its reach; the rope flame's place is still beyond the view.
  level_play::MoveHero(game, 1250.0, 440.0);
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  CFireRope* rope = nullptr;
  for (int i = 0; i < 400 && !rope; ++i) {
    level_play::StepAndDraw(game, "right");
    rope = dynamic_cast<CFireRope*>(level_play::RunningObject(record));
  }
  ASSERT_NE(rope, nullptr);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(rope->y, 430.0);
  EXPECT_EQ(rope->dSpeed, 3.0);
  EXPECT_EQ(rope->GetFlags(), kKindRope);
  EXPECT_EQ(rope->Kill(1.0), 0);
  EXPECT_EQ(rope->Hit(1.0, 5.0), 0);
  EXPECT_EQ(rope->fClimbing, 0);
  EXPECT_GT(std::abs(g_lpKezo->GetX() - rope->x), 20.0);

  for (int i = 0; i < 400 && !rope->fClimbing; ++i) level_play::StepAndDraw(game, "right");
  ASSERT_EQ(rope->fClimbing, 1);
  EXPECT_LT(std::abs(g_lpKezo->GetX() - rope->x), 20.0);

  // Climbing: one pixel a tick, the flame harmful and the rope piece below it a rope.
  // The hero walking on runs into the flame and is hurt.
  level_play::MapProbe flame(0, 0), piece(0, 0);
  flame.Enter();
  piece.Enter();
  int hurt = 0;
  for (int i = 0; i < 5; ++i) {
    const double before = rope->y;
    const int px = static_cast<int>(rope->x), py = static_cast<int>(before - 1.0);
    flame.MoveTo(px, py - 8);
    piece.MoveTo(px, py + 20);
    level_play::StepAndDraw(game, "right");
    hurt |= g_lpKezo->fHit;
    EXPECT_EQ(rope->y, before - 1.0);
    ASSERT_NE(flame.actor, nullptr);
    EXPECT_EQ(flame.actor->GetFlags(), kKindHarms);
    EXPECT_EQ(piece.actor, rope);
  }
  EXPECT_EQ(hurt, 1);
  EXPECT_TRUE(test_frames::SaveShown("fire_rope"));

  // Out of the view by more than 10 pixels it parks, and in the next tick its record is
  // back in the level. The hero is held where he stands, so that the view (which stops at
  // the level's bottom edge) stays while the rope climbs out of its top.
  level_play::HeroOutOfPlay();
  int ticks = 0;
  while (level_play::RunPriority(rope) != kRunParked && ticks < 400) {
    level_play::StepAndDraw(game, "");
    ++ticks;
  }
  ASSERT_EQ(level_play::RunPriority(rope), kRunParked);
  double left = 0.0, top = 0.0;
  CTheGame::ViewOrigin(&left, &top);
  EXPECT_LT(rope->y + 40.0, top - 10.0);  // its rope piece's bottom beyond the view's top
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  EXPECT_TRUE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
