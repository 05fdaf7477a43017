// Flying ropes: the free swing and its bounds, the rope's shape and frames, catching it,
// pumping, coming to rest as a climbable rope, letting go, the hero hanging on it, and a
// record of a length the game does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/object_manager.h"
#include "mechanisms/flying_rope.h"

namespace {

// A rope of a length class, its segment objects made and placed at (100, 50).
struct Rope {
  explicit Rope(int lengthClass) {
    rope.Init();
    rope.Init(1, 100.0, 50.0, 7000, nullptr, lengthClass);
    CTheGame::ClearRunList();
  }
  CFlyingRope rope;
};

TEST(FlyingRope, FirstFreeStepBendsTheRopeAlongItsCurve) {
  Rope r(0);
  CFlyingRope& rope = r.rope;
  EXPECT_EQ(rope.nSegments, 48);
  for (int i = 0; i < rope.nSegments; ++i) {
    EXPECT_EQ(rope.GetSegmentX(i), 100);
    EXPECT_EQ(rope.GetSegmentY(i), 50);
    EXPECT_EQ(rope.tabSegments[i].object->GetFlags(), kKindRopeSegment);
    EXPECT_EQ(rope.tabSegments[i].object->GetOwner(), &rope);
  }
  rope.FreeStep();
  EXPECT_DOUBLE_EQ(rope.dSpeed, 9.25);
  EXPECT_DOUBLE_EQ(rope.dSwing, 9.25);
  const double L = 1.3 * 47;
  for (int i : {1, 10, 47}) {
    const double o = 9.25 * (1.0 - std::sqrt(1.0 - i / L));
    EXPECT_EQ(rope.GetSegmentX(i), static_cast<int>(100 + o)) << i;
    EXPECT_EQ(rope.GetSegmentY(i), static_cast<int>(50 + std::sqrt(3.5 * i * 3.5 * i - o * o))) << i;
    EXPECT_DOUBLE_EQ(rope.tabSegments[i].object->x, rope.GetSegmentX(i));
  }
  // Bent to the right, moving right: the frames turn up from the middle.
  EXPECT_EQ(rope.GetSegmentPhase(0), 30);
  EXPECT_GT(rope.GetSegmentPhase(47), 30);
  EXPECT_LE(rope.GetSegmentPhase(47), 60);
}

TEST(FlyingRope, AFreeRopeSwingsForEverWithinItsBounds) {
  struct Case {
    int lengthClass;
    double low, high;
  } const cases[] = {{0, -71.75, 68.5}, {1, -136.0, 120.0}};
  for (const Case& c : cases) {
    Rope r(c.lengthClass);
    double low = 0.0, high = 0.0;
    for (int i = 0; i < 3000; ++i) {
      r.rope.FreeStep();
      low = std::min(low, r.rope.dSwing);
      high = std::max(high, r.rope.dSwing);
    }
    EXPECT_DOUBLE_EQ(low, c.low) << c.lengthClass;
    EXPECT_DOUBLE_EQ(high, c.high) << c.lengthClass;
    EXPECT_FALSE(r.rope.fAtRest);
  }
  // A class 1 rope passes the middle exactly after 31 steps: straight, each segment keeping
  // the height of the step before.
  Rope r(1);
  for (int i = 0; i < 30; ++i) r.rope.FreeStep();
  const int y20 = r.rope.GetSegmentY(20);
  r.rope.FreeStep();
  EXPECT_EQ(r.rope.dSwing, 0.0);
  EXPECT_EQ(r.rope.GetSegmentX(20), 100);
  EXPECT_EQ(r.rope.GetSegmentY(20), y20);
}

TEST(FlyingRope, HangingUnpumpedItComesToRestAsAClimbableRope) {
  Rope r(0);
  CFlyingRope& rope = r.rope;
  for (int i = 0; i < 5; ++i) rope.FreeStep();
  EXPECT_EQ(rope.Grab(rope.tabSegments[0].object), 0);
  EXPECT_DOUBLE_EQ(rope.dHangLimit, 0.0);  // held at the top: pumping cannot speed it up
  EXPECT_EQ(rope.Grab(rope.tabSegments[24].object), 24);
  EXPECT_DOUBLE_EQ(rope.dHangLimit, 18.0 * 24 / 48);
  EXPECT_EQ(rope.fFree, 0);
  int steps = 0;
  for (; steps < 2000 && !rope.fAtRest; ++steps) rope.HangingStep();
  ASSERT_TRUE(rope.fAtRest) << "swing " << rope.dSwing << " damping " << rope.dDamping;
  const int x10 = rope.GetSegmentX(10), y10 = rope.GetSegmentY(10);
  rope.HangingStep();
  for (int i : {0, 1, 47}) {
    EXPECT_EQ(rope.tabSegments[i].object->GetFlags(), kKindRope) << i;
    EXPECT_DOUBLE_EQ(rope.tabSegments[i].object->x, 100.0) << i;
    EXPECT_DOUBLE_EQ(rope.tabSegments[i].object->y, 50.0 + 7 * i) << i;
  }
  // The drawn segments keep the place they settled in.
  EXPECT_EQ(rope.GetSegmentX(10), x10);
  EXPECT_EQ(rope.GetSegmentY(10), y10);
  // A push starts the swing again; letting go of a rope at rest swings it at half its start.
  rope.PushLeft();
  EXPECT_FALSE(rope.fAtRest);
  EXPECT_DOUBLE_EQ(rope.dSpeed, -0.25 * 18.0);
  EXPECT_EQ(rope.tabSegments[3].object->GetFlags(), kKindRopeSegment);
  for (int i = 0; i < 2000 && !rope.fAtRest; ++i) rope.HangingStep();
  ASSERT_TRUE(rope.fAtRest);
  rope.Release();
  EXPECT_DOUBLE_EQ(rope.dSpeed, 5.0);
  EXPECT_EQ(rope.fFree, 1);
  EXPECT_EQ(rope.tabSegments[3].object->GetFlags(), kKindRopeSegment);
}

TEST(FlyingRope, PumpingKeepsItSwingingAndLettingGoKeepsTheSpeed) {
  Rope r(1);
  CFlyingRope& rope = r.rope;
  rope.Grab(rope.tabSegments[60].object);
  double widest = 0.0;
  for (int i = 0; i < 600; ++i) {
    // Push the way it swings back toward the middle.
    if (rope.dSpeed < 0.0) rope.PushLeft();
    if (rope.dSpeed > 0.0) rope.PushRight();
    rope.HangingStep();
    if (i > 500) widest = std::max(widest, std::fabs(rope.dSwing));
  }
  EXPECT_FALSE(rope.fAtRest);
  EXPECT_DOUBLE_EQ(rope.dDamping, 0.0);
  EXPECT_GT(widest, 50.0);
  const double speed = rope.dSpeed;
  EXPECT_DOUBLE_EQ(rope.GetSwingSpeed(), speed * 0.5);
  rope.Release();
  EXPECT_DOUBLE_EQ(rope.dSpeed, speed);
  EXPECT_EQ(rope.fFree, 1);
}

TEST(FlyingRope, TheHeroCatchesItHangsOnAndJumpsOff) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUSW01"));
  const std::vector<int> records = level_play::RecordsOf("FlyingRope");
  ASSERT_EQ(records.size(), 1u);
  level_play::MoveHero(game, 1190, 340);
  auto* rope = dynamic_cast<CFlyingRope*>(level_play::RunningObject(records[0]));
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->nSegments, 48);
  // In the air beside a segment of the swinging rope: the hero catches it.
  CKezo& hero = *g_lpKezo;
  for (int i = 0; i < 60 && !hero.fOnRope; ++i) {
    const int s = 40;
    hero.PlaceAt(rope->GetSegmentX(s), rope->GetSegmentY(s) + 30.0);
    hero.fOnGround = hero.fGroundFound = hero.fHardLanding = 0;
    game.Run(1);
    game.Frame();
  }
  ASSERT_TRUE(hero.fOnRope);
  game.Run(1);
  game.Frame();
  ASSERT_EQ(hero.o_lpRope, rope);
  EXPECT_EQ(rope->fFree, 0);
  EXPECT_EQ(hero.dX, rope->GetSegmentX(hero.nRopeSegment));
  game.Play(scenario::Script("0-5: right"));
  EXPECT_TRUE(test_frames::Save(game, "flying_rope"));
  const double speed = rope->GetSwingSpeed();
  game.Play(scenario::Script("0: jump"));
  EXPECT_FALSE(hero.fOnRope);
  EXPECT_EQ(hero.o_lpRope, nullptr);
  EXPECT_EQ(rope->fFree, 1);
  EXPECT_NEAR(hero.vx, speed, std::fabs(speed) + 1.0);  // took the rope's swing with it
  EXPECT_EQ(game.Close(), 0);
}

TEST(FlyingRope, ARecordOfAnUnknownLengthIsReportedAndLeftOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADMECHANISMS"));
  game.Run(3);
  const std::vector<int> records = level_play::RecordsOf("FlyingRope");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(level_play::RunningObject(records[0]), nullptr);
  EXPECT_FALSE(g_lpLevel->objects[records[0]].is_active());
  EXPECT_EQ(CObjectManager::FaultCount("FlyingRopeManager: record " + std::to_string(records[0]) +
                                       " asks for rope length 5 (0 to 2): not built"),
            1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
