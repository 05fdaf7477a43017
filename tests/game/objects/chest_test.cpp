// Chests: opened by a kill, contents released one per tick, a creature alone and the next
// content only once it is dead; parked open and rebuilt empty; bad content chains.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/object_manager.h"
#include "creatures/spider.h"
#include "objects/chest.h"
#include "objects/power_up.h"
#include "vidrane/sprite.h"

namespace {

CChest* SmallChestOf(int record) { return dynamic_cast<CChest*>(level_play::RunningObject(record)); }

// Ticks until the chest has opened; the ticks taken.
int OpenChest(scenario::Game& game, CChest& chest) {
  EXPECT_EQ(chest.Kill(4.0), 1);
  int ticks = 0;
  while (ticks < 50 && !chest.Opened()) {
    game.Run(1);
    ++ticks;
  }
  return ticks;
}

TEST(Chest, ACreatureComesOutAloneAndTheNextContentWaitsForItsDeath) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> chests = level_play::RecordsOf("Chest");
  ASSERT_EQ(chests.size(), 2u);
  level_play::MoveHero(game, 700, 440, 60);
  level_play::HeroOutOfPlay();
  CChest* chest = SmallChestOf(chests[0]);
  ASSERT_NE(chest, nullptr);
  ASSERT_EQ(chest->ContentCount(), 2);
  const int spiderNumber = chest->ContentAt(0), coinNumber = chest->ContentAt(1);
  auto* spider = dynamic_cast<CSpider*>(level_play::RunningObject(spiderNumber));
  auto* coin = dynamic_cast<CPowerUp*>(level_play::RunningObject(coinNumber));
  ASSERT_NE(spider, nullptr);
  ASSERT_NE(coin, nullptr);
  // Held: inert, unseen and out of the actor map.
  EXPECT_EQ(spider->fHidden, 1);
  EXPECT_EQ(coin->fHidden, 1);
  EXPECT_EQ(level_play::LookAt(game, 800, 440).actor, chest);
  EXPECT_EQ(chest->GetFlags(), kKindAttacked);

  const int opening = OpenChest(game, *chest);
  EXPECT_EQ(opening, chest->CurrentSprite()->phases);
  EXPECT_EQ(spider->fHidden, 0);  // released on the tick the chest opened
  EXPECT_EQ(chest->Holding(), 1);
  EXPECT_GT(spider->x, 800.0);  // away from the hero, on its left
  game.Run(20);
  EXPECT_EQ(coin->fHidden, 1);  // waits while the spider lives
  test_frames::Save(game, "chest_spider_out");
  spider->Kill(3.0);
  game.Run(2);
  EXPECT_EQ(chest->Holding(), 0);
  EXPECT_EQ(coin->fHidden, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Chest, CoinsComeOutOnePerTickAndAParkedChestComesBackOpenAndEmpty) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> chests = level_play::RecordsOf("Chest");
  level_play::MoveHero(game, 900, 440, 60);
  level_play::HeroOutOfPlay();
  CChest* chest = SmallChestOf(chests[1]);
  ASSERT_NE(chest, nullptr);
  ASSERT_EQ(chest->ContentCount(), 10);
  std::vector<CPowerUp*> coins;
  for (int i = 0; i < 10; ++i) coins.push_back(dynamic_cast<CPowerUp*>(level_play::RunningObject(chest->ContentAt(i))));
  for (CPowerUp* c : coins) ASSERT_NE(c, nullptr);
  OpenChest(game, *chest);
  // The first on the tick the chest opened, then one a tick, in ring order.
  for (int i = 0; i < 10; ++i) {
    int out = 0;
    for (CPowerUp* c : coins) out += c->fHidden ? 0 : 1;
    EXPECT_EQ(out, i + 1) << i;
    game.Run(1);
  }
  EXPECT_EQ(chest->NextContent(), 10);
  test_frames::Save(game, "chest_coins");

  for (int i = 0; i < 900 && level_play::RunPriority(chest) != -1; ++i) level_play::MoveHero(game, 100, 440, 1);
  ASSERT_EQ(level_play::RunPriority(chest), -1);
  EXPECT_TRUE(g_lpLevel->objects[chests[1]].status & CChest::kOpenedBit);
  for (int i = 0; i < 400 && level_play::RunPriority(chest) < 0; ++i) level_play::MoveHero(game, 900, 440, 1);
  ASSERT_EQ(SmallChestOf(chests[1]), chest);
  EXPECT_EQ(chest->Opened(), CChest::kOpenedBit);
  EXPECT_EQ(chest->Frame(), chest->CurrentSprite()->phases - 1);
  EXPECT_EQ(chest->ContentCount(), 0);
  EXPECT_NE(level_play::LookAt(game, 960, 440).actor, chest);  // open: nothing to strike
  EXPECT_EQ(game.Close(), 0);
}

TEST(Chest, TheLevelsOwnChestsPlay) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA02"));
  level_play::MoveHero(game, 250, 440, 30);
  level_play::HeroOutOfPlay();
  CChest* chest = SmallChestOf(level_play::RecordsOf("Chest")[0]);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->ContentCount(), 20);
  OpenChest(game, *chest);
  game.Run(25);
  EXPECT_EQ(chest->NextContent(), 20);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Chest, AContentChainThatEndsKeepsTheContentsMetSoFar) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADCHESTS"));
  level_play::HeroOutOfPlay();
  game.Run(2);
  const std::vector<int> bad = level_play::RecordsOf("Chest");
  ASSERT_EQ(bad.size(), 1u);
  CChest* loose = SmallChestOf(bad[0]);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->ContentCount(), 1);
  EXPECT_GE(CObjectManager::FaultCount(
                "CChest: the contents of the chest (x=260,y=448) link to record 0, outside the level"),
            1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
