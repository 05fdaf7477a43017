// Butterflies: a random step along the flight direction, wrapping round the level, the
// turns, and the wings flapping at every build.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "../record_builder.h"
#include "base/game_random.h"
#include "base/object_manager.h"
#include "objects/butter_fly_manager.h"

namespace {

// The two draws a build takes from a seed: the step and the turn.
struct Draws {
  int step;
  int turn;
};
Draws DrawsOf(int seed, int speed) {
  CTheGame::SetSeed(seed);
  const int step = (GameRandom() % (speed + 1)) / 2;
  const int turn = GameRandom() % 20;
  return {step, turn};
}
// The first seed whose draws pass the test.
template <class Test>
int SeedWhere(int speed, Test test) {
  for (int seed = 1; seed < 100000; ++seed)
    if (test(DrawsOf(seed, speed))) return seed;
  return 0;
}

TEST(ButterFlyTurns, RightGoesUpRightDownLeftAndLeftTheOtherWay) {
  const int cases[][3] = {{1, 2, 8}, {2, 4, 1}, {4, 8, 2}, {8, 1, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(ButterFlyManager::TurnRight(c[0]), c[1]) << c[0];
    EXPECT_EQ(ButterFlyManager::TurnLeft(c[0]), c[2]) << c[0];
  }
}

TEST(ButterFly, StepsWrapRoundTheLevelAndTheTurnFollowsTheDraw) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  int number = 0;
  Lobject r = record_builder::CopyOf("ButterFly", &number);
  // Flying left from x 2 with a step of 3 ends at 8191; a draw of 0 reverses it.
  const int seed = SeedWhere(7, [](Draws d) { return d.step == 3 && d.turn == 0; });
  ASSERT_NE(seed, 0);
  r.x = 2;
  r.param = 0x708;
  r.frame = 1;
  CTheGame::SetSeed(seed);
  EXPECT_EQ(record_builder::Build(*g_lpButterFlyManager, r, number), 2);
  EXPECT_EQ(r.x, 8191);
  EXPECT_EQ(r.param, 0x702);  // reversed: now right
  EXPECT_EQ(r.frame, 0);      // two wing frames
  // Up from y 1 by 3: wraps to the bottom; draws 1 to 4 turn left (up -> left).
  const int up = SeedWhere(7, [](Draws d) { return d.step == 3 && d.turn >= 1 && d.turn <= 4; });
  r.y = 1;
  r.param = 0x701;
  CTheGame::SetSeed(up);
  record_builder::Build(*g_lpButterFlyManager, r, number);
  EXPECT_EQ(r.y, 8190);
  EXPECT_EQ(r.param, 0x708);
  EXPECT_EQ(game.Close(), 0);
}

TEST(ButterFly, OfSpeedZeroNeverMovesButFlapsAndAMissingDirectionIsReportedOnce) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  int number = 0;
  Lobject r = record_builder::CopyOf("ButterFly", &number);
  r.param = 0x002;
  const Lobject placed = r;
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    record_builder::Build(*g_lpButterFlyManager, r, number);
    frames.push_back(r.frame);
  }
  EXPECT_EQ(r.x, placed.x);
  EXPECT_EQ(r.y, placed.y);
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  Lobject lost = placed;
  lost.param = 0x300;
  for (int i = 0; i < 3; ++i) record_builder::Build(*g_lpButterFlyManager, lost, number);
  EXPECT_EQ(CObjectManager::FaultCount("ButterFlyManager::builder: UWAGA nie ma poczatkowego kierunku lotu motyla "
                                       "(record " +
                                       std::to_string(number) + ")"),
            3);
  EXPECT_EQ(game.Close(), 0);
}

TEST(ButterFly, TheLevelMovesItsRecordsAsItBuildsThem) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  const std::vector<int> flies = level_play::RecordsOf("ButterFly");
  ASSERT_EQ(flies.size(), 2u);
  const Lobject placed = g_lpLevel->objects[flies[0]];
  level_play::MoveHero(game, 600, 440, 60);
  const Lobject& now = g_lpLevel->objects[flies[0]];
  EXPECT_TRUE(now.x != placed.x || now.y != placed.y);
  EXPECT_TRUE(now.is_active());
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
