// Falling boards: armed by standing on them or by a strong hit, falling at random with
// their frequency, speeding up to their maximum, and gone for the visit once fallen.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "lift_test_support.h"
#include "../map_probe.h"
#include "mechanisms/board.h"
#include "mechanisms/board_manager.h"

namespace {

using lift_test::FirstOf;

TEST(Boards, AreArmedByAStrongHitOrByStandingOnThem) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  struct Case {
    double strength;
    int armed;
  } const cases[] = {{99.0, 0}, {99.5, 1}, {5.0, 0}, {1000.0, 1}};
  for (const Case& c : cases) {
    CBoard board(g_lpLevel);
    EXPECT_EQ(board.Hit(3.0, c.strength), 0);  // never killed or stunned
    EXPECT_EQ(board.fArmed, c.armed) << c.strength;
  }
  CBoard board(g_lpLevel);
  board.OnSteppedOn();
  EXPECT_EQ(board.fArmed, 1);
  EXPECT_EQ(g_lpBoardManager->BoardFrequencyTbl[0], 35);
  EXPECT_EQ(g_lpBoardManager->BoardFrequencyTbl[15], 1050);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Boards, AnArmedBoardFallsFasterUpToItsMaximumAndStaysGone) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("Deska");
  level_play::MoveHero(game, 1400, 440, 250);
  level_play::HeroOutOfPlay();
  level_play::MapProbe probe(1480, 404);
  probe.Enter();
  game.Run(1);
  auto* board = dynamic_cast<CBoard*>(level_play::RunningObject(n));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetFlags(), kKindBoard);
  EXPECT_EQ(probe.platform, board);
  const int priority = board->nDisplayPriority;
  EXPECT_GE(priority, 9000);
  EXPECT_LT(priority, 9250);
  game.Run(20);
  EXPECT_EQ(board->y, 400.0);  // not armed: it hangs
  board->nFrequency = 1;       // falls in the first tick after arming
  board->OnSteppedOn();
  game.Run(1);
  EXPECT_EQ(board->Falling(), 1);
  EXPECT_EQ(board->nDisplayPriority, priority + 50000);
  std::vector<double> speeds;
  for (int i = 0; i < 30; ++i) {
    game.Run(1);
    speeds.push_back(board->dFallSpeed);
  }
  EXPECT_DOUBLE_EQ(speeds[0], 1.0);  // 0.5 a tick
  EXPECT_DOUBLE_EQ(speeds.back(), 8.0);
  for (double s : speeds) EXPECT_LE(s, 8.0);
  test_frames::SaveNextTick(game, "board_falling");
  game.Run(60);
  EXPECT_EQ(level_play::RunningObject(n), nullptr);  // parked off view, not given back
  EXPECT_FALSE(g_lpLevel->objects[n].is_active());
  level_play::MoveHero(game, 1400, 440, 100);
  EXPECT_EQ(level_play::RunningObject(n), nullptr);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Boards, ABoardThatNeverFallsDrawsNoRandomNumbers) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("Deska") + 1;
  level_play::MoveHero(game, 1500, 440, 250);
  level_play::HeroOutOfPlay();
  auto* stays = dynamic_cast<CBoard*>(level_play::RunningObject(n));
  auto* falls = dynamic_cast<CBoard*>(level_play::RunningObject(n - 1));
  ASSERT_NE(stays, nullptr);
  ASSERT_NE(falls, nullptr);
  EXPECT_EQ(stays->fCanFall, 0);
  stays->OnSteppedOn();
  stays->nFrequency = 1;
  game.Run(30);
  EXPECT_EQ(stays->y, 400.0);
  // Each board's own tick, the rest of the game aside (the hero draws too).
  const int seed = CTheGame::seed;
  for (int i = 0; i < 5; ++i) stays->Run(nullptr, nullptr);
  EXPECT_EQ(CTheGame::seed, seed);
  falls->OnSteppedOn();  // an armed board draws once a tick
  falls->Run(nullptr, nullptr);
  EXPECT_NE(CTheGame::seed, seed);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Boards, AZeroFrequencyIsReportedAndTheBoardNeverFalls) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int n = FirstOf("Deska");
  const int saved = g_lpBoardManager->BoardFrequencyTbl[0];
  g_lpBoardManager->BoardFrequencyTbl[0] = 0;  // as a "Board.ini" without the entry reads
  level_play::MoveHero(game, 1400, 440, 250);
  level_play::HeroOutOfPlay();
  auto* board = dynamic_cast<CBoard*>(level_play::RunningObject(n));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->fCanFall, 0);
  board->OnSteppedOn();
  game.Run(30);
  EXPECT_EQ(board->y, 400.0);
  g_lpBoardManager->BoardFrequencyTbl[0] = saved;
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
