// The game's random generator: its sequence from seed 1 and its repeat after a reseed.
#include "base/game_random.h"

#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
using GameRandomTest = ShellTest;

TEST_F(GameRandomTest, SeedOneGivesTheKnownSequenceAndEachValueIsTheNextState) {
  CTheGame::SetSeed(1);
  // The returned value is also the whole stored state, so setting the seed to 172 would continue
  // with 600.
  for (int expected : {41, 172, 600, 1997, 6559}) {
    EXPECT_EQ(GameRandom(), expected);
    EXPECT_EQ(CTheGame::seed, expected);
  }
}

TEST_F(GameRandomTest, AReseedReplaysTheSameValuesWithinRange) {
  CTheGame::SetSeed(1);
  std::vector<int> first;
  // 40000 draws exceed the 32768 values the range allows, so the sequence must come back to an
  // earlier state and the replay covers that repeat too.
  for (int i = 0; i < 40000; ++i) first.push_back(GameRandom());
  CTheGame::SetSeed(1);
  for (int i = 0; i < 40000; ++i) {
    const int value = GameRandom();
    ASSERT_EQ(value, first[static_cast<size_t>(i)]);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

}  // namespace
