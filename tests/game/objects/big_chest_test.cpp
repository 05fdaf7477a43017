// Big chests: solid ground, cracked one stage per separate hit and broken after the last,
// a stack whose middle chest breaks lets the top one fall onto the bottom one, and the last
// chest of a stack, left alone, falls onto the ground and stays there.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/object_manager.h"
#include "objects/big_chest.h"
#include "vidrane/sprite.h"

namespace {

CBigChest* ChestOf(int record) { return dynamic_cast<CBigChest*>(level_play::RunningObject(record)); }

TEST(BigChest, EachSeparateHitCracksItAndTheHitAfterTheLastStageBreaksIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> records = level_play::RecordsOf("Skrzynia");
  ASSERT_EQ(records.size(), 4u);
  level_play::MoveHero(game, 980, 440, 60);
  level_play::HeroOutOfPlay();
  CBigChest* chest = ChestOf(records[0]);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->nCounterLife, 2);
  EXPECT_EQ(chest->fNoFall, 1);
  const level_play::Owners owners = level_play::LookAt(game, 1040, 430);
  ASSERT_NE(owners.platform, nullptr);
  EXPECT_EQ(owners.platform->GetFlags(), kKindShelfSolid);
  EXPECT_EQ(owners.actor, chest);

  // Hits by tick: two in one tick count once, one in the next tick not at all, one after a
  // free tick counts again.
  struct Step {
    int hits;
    int frameAfter;
  } const steps[] = {{2, 1}, {1, 1}, {0, 1}, {1, 2}};
  for (const Step& s : steps) {
    for (int h = 0; h < s.hits; ++h) chest->Kill(10.0);
    EXPECT_EQ(chest->nFrame, s.frameAfter);
    game.Run(1);
  }
  game.Run(1);
  EXPECT_EQ(chest->Kill(10.0), 1);  // the last stage: it breaks
  EXPECT_EQ(chest->fDead, 1);
  test_frames::Save(game, "big_chest_breaking");
  for (int i = 0; i < 20 && level_play::RunPriority(chest) != -1; ++i) game.Run(1);
  EXPECT_EQ(level_play::RunPriority(chest), -1);
  EXPECT_TRUE(IsBigChestBroken(g_lpLevel->objects[records[0]]));
  game.Run(3);
  EXPECT_EQ(ChestOf(records[0]), nullptr);  // never built again in this visit
  EXPECT_EQ(chest->Carry(0, 0.0, 0.0), 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(BigChest, WhenTheMiddleOfAStackBreaksTheTopFallsOntoTheBottom) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> records = level_play::RecordsOf("Skrzynia");
  const int bottom = records[1], middle = records[2], top = records[3];
  level_play::MoveHero(game, 1120, 440, 60);
  level_play::HeroOutOfPlay();
  CBigChest* low = ChestOf(bottom);
  CBigChest* mid = ChestOf(middle);
  CBigChest* high = ChestOf(top);
  ASSERT_TRUE(low && mid && high);
  EXPECT_EQ(low->fNoFall, 1);
  EXPECT_EQ(mid->fNoFall, 0);
  EXPECT_EQ(high->fNoFall, 0);
  game.Run(10);
  EXPECT_NEAR(high->y, 384.0, 1.0);  // it rests on the middle one
  mid->Kill(5.0);  // hit count 0: it breaks at once
  for (int i = 0; i < 40 && level_play::RunPriority(mid) != -1; ++i) game.Run(1);
  ASSERT_EQ(level_play::RunPriority(mid), -1);
  game.Run(30);
  EXPECT_NEAR(high->y, 416.0, 2.0);  // on the bottom chest now
  EXPECT_EQ(g_lpLevel->objects[bottom].link, top);  // the ring closes round the gap
  test_frames::Save(game, "big_chest_stack");
  EXPECT_EQ(game.Close(), 0);
}

TEST(BigChest, WhenTheBottomOfATwoStackBreaksTheTopLandsOnTheGroundAndStays) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH02"));
  const std::vector<int> records = level_play::RecordsOf("Skrzynia");
  ASSERT_EQ(records.size(), 4u);
  const int bottom = records[2], top = records[3];
  // Near enough for the stack to fall while he stands there.
  level_play::MoveHero(game, 740, 440, 60);
  level_play::HeroOutOfPlay();
  CBigChest* low = ChestOf(bottom);
  CBigChest* high = ChestOf(top);
  ASSERT_TRUE(low && high);
  EXPECT_NEAR(high->y, 416.0, 1.0);
  low->Kill(5.0);  // hit count 0: it breaks at once
  for (int i = 0; i < 40 && level_play::RunPriority(low) != -1; ++i) game.Run(1);
  ASSERT_EQ(level_play::RunPriority(low), -1);
  // Left alone, the top chest's record is a lone chest's: it must not be placed a second time
  // while it is in play.
  game.Run(60);
  EXPECT_EQ(level_play::RunEntries(high), 1);
  EXPECT_NEAR(high->y, 448.0, 2.0) << "the chest does not rest on the ground";
  EXPECT_EQ(game.Close(), 0);
}

TEST(BigChest, AStackThatIsNoRingIsReportedAndNotBuilt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADCHESTS"));
  level_play::HeroOutOfPlay();
  game.Run(3);
  const std::vector<int> records = level_play::RecordsOf("Skrzynia");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(ChestOf(records[0]), nullptr);
  EXPECT_NE(ChestOf(records[1]), nullptr);  // the lone one below is built
  EXPECT_GE(CObjectManager::FaultCount("CBigChestManager::builder: the stack of the chest (x=360,y=416) is no ring"), 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
