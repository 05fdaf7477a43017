// Trampolines: the launch powers growing while the hero bounces in a jump, falling back to
// the least power, the launch cycle, the hero thrown up by one, and records it cannot build.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/object_manager.h"
#include "objects/trampollino.h"
#include "objects/trampollino_manager.h"

namespace {

CTrampollino* TrampolineOf(int record) { return dynamic_cast<CTrampollino*>(level_play::RunningObject(record)); }

TEST(Trampollino, PowerStepsFromTheLeastTowardTheGreatest) {
  CTrampollino t;
  t.dMinPower = 10.0;
  t.dMaxPower = 20.0;
  t.nJumpAmount = 4;
  const int expected[] = {10, 12, 15, 17};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.Power(k), expected[k]) << k;
  t.nJumpAmount = 0;  // a missing key: no steps, the least power
  EXPECT_EQ(t.Power(3), 10);
}

// Launches the trampoline once with the hero in a jump or not; the power the hero got.
int LaunchOnce(scenario::Game& game, CTrampollino& t, int heroJumping) {
  CKezo& hero = *g_lpKezo;
  EXPECT_TRUE(t.fWaiting);
  EXPECT_EQ(t.Hit(0.0, 0.1), 0);  // any strength sets it off
  hero.fJumpStruck = heroJumping;
  hero.fKeyJump = 0;
  hero.dJumpVelocity = 0.0;
  game.Run(1);
  const int power = static_cast<int>(hero.dJumpVelocity);
  EXPECT_TRUE(t.fLaunching);
  EXPECT_EQ(t.Hit(0.0, 5.0), 0);  // a launching trampoline ignores hits
  for (int i = 0; i < 20 && !t.fWaiting; ++i) game.Run(1);
  EXPECT_TRUE(t.fWaiting);
  return power;
}

TEST(Trampollino, LaunchesGrowWhileTheHeroBouncesInAJumpAndFallBack) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUSW01"));
  const std::vector<int> records = level_play::RecordsOf("Trampollino");
  ASSERT_EQ(records.size(), 2u);
  level_play::MoveHero(game, 960, 440);
  level_play::HeroOutOfPlay();
  CTrampollino* t = TrampolineOf(records[0]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetFlags(), kKindBouncer);
  EXPECT_EQ(t->GetShadowSize(), 0);
  EXPECT_FALSE(g_lpLevel->objects[records[0]].is_active());
  t->dMinPower = 10.0;
  t->dMaxPower = 20.0;
  t->nJumpAmount = 4;
  std::vector<int> powers;
  for (int i = 0; i < 5; ++i) powers.push_back(LaunchOnce(game, *t, 1));
  EXPECT_EQ(powers, (std::vector<int>{10, 12, 15, 17, 17}));
  EXPECT_EQ(LaunchOnce(game, *t, 0), 10);  // not in a jump: the least, and the count starts over
  EXPECT_EQ(LaunchOnce(game, *t, 1), 10);
  EXPECT_EQ(LaunchOnce(game, *t, 1), 12);
  game.Run(81);  // left alone past the bounce time
  EXPECT_EQ(LaunchOnce(game, *t, 1), 10);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Trampollino, ThrowsAHeroThatFallsOntoItHigh) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RUSW01"));
  const std::vector<int> records = level_play::RecordsOf("Trampollino");
  level_play::MoveHero(game, 1000, 300);
  CTrampollino* t = TrampolineOf(records[0]);
  ASSERT_NE(t, nullptr);
  // Let go above the trampoline: the hero falls, sets it off and is thrown up.
  bool launched = false;
  double lowest = 0.0, highestAfter = 1e9;
  for (int i = 0; i < 120; ++i) {
    game.Run(1);
    game.Frame();
    lowest = std::max(lowest, g_lpKezo->dY);
    if (t->fLaunching) launched = true;
    if (launched) highestAfter = std::min(highestAfter, g_lpKezo->dY);
    if (launched && i % 10 == 0 && g_lpKezo->dY < 380.0) break;
  }
  EXPECT_TRUE(launched);
  EXPECT_LT(highestAfter, 380.0) << "lowest " << lowest;
  EXPECT_TRUE(test_frames::Save(game, "trampoline"));
  EXPECT_EQ(game.Close(), 0);
}

TEST(Trampollino, ARecordOfAnUnknownLookIsReportedAndLeftOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADMECHANISMS"));
  game.Run(3);
  const std::vector<int> records = level_play::RecordsOf("Trampollino");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(level_play::RunningObject(records[0]), nullptr);  // variant 2
  EXPECT_FALSE(g_lpLevel->objects[records[0]].is_active());
  EXPECT_NE(TrampolineOf(records[1]), nullptr);  // its neighbour is built
  EXPECT_EQ(CObjectManager::FaultCount("TrampollinoManager: record " + std::to_string(records[0]) +
                                       " is of variant 2 (0 or 1): not built"),
            1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
