// The snake: crawling and hopping, turning at a wall, stunned and recovering, killed with
// a drop, parked off view and rebuilt at its record.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "creatures/snake.h"
#include "creatures/snake_manager.h"
#include "objects/level_objects.h"
#include "objects/power_up.h"
#include "objects/power_up_manager.h"

namespace {

CSnake* SnakeOf(int record) { return dynamic_cast<CSnake*>(level_play::RunningObject(record)); }

TEST(Snake, CrawlsHopsAndTurnsAtAWall) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  const std::vector<int> snakes = level_play::RecordsOf("Snake");
  ASSERT_EQ(snakes.size(), 2u);
  game.Run(1);
  CSnake* snake = SnakeOf(snakes[0]);
  ASSERT_NE(snake, nullptr);
  EXPECT_EQ(snake->GetFlags(), kKindCreature);
  EXPECT_EQ(snake->fFaceLeft, 1);  // the hero is on its left
  EXPECT_FALSE(g_lpLevel->objects[snakes[0]].is_active());
  double lowestY = 0, highestY = 1e9, leftmost = 1e9;
  bool turned = false;
  for (int i = 0; i < 600 && !turned; ++i) {
    game.Run(1);
    lowestY = std::max(lowestY, snake->y);
    highestY = std::min(highestY, snake->y);
    leftmost = std::min(leftmost, snake->x);
    turned = snake->fFaceLeft == 0;
  }
  EXPECT_TRUE(turned);
  EXPECT_LT(highestY, lowestY - 2.0);  // it hopped
  EXPECT_LE(lowestY, 452.0);           // and stayed on the ground
  EXPECT_LT(leftmost, 380.0);          // it crawled to the pen's wall (its face at 356)
  EXPECT_GT(leftmost, 350.0);
  const double atWall = snake->x;
  game.Run(60);
  EXPECT_GT(snake->x, atWall);  // and away from it
  EXPECT_EQ(game.Close(), 0);
}

TEST(Snake, IsStunnedByAHitRecoversAndWhenKilledDropsAPowerUp) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  const std::vector<int> snakes = level_play::RecordsOf("Snake");
  game.Run(30);
  CSnake* snake = SnakeOf(snakes[1]);
  ASSERT_NE(snake, nullptr);
  EXPECT_EQ(snake->Hit(2.0, 5.0), 2);  // the hero's punch
  EXPECT_EQ(snake->GetFlags(), kKindAttacked);
  EXPECT_EQ(snake->Hit(2.0, 5.0), 2);  // already stunned: nothing new
  int recoveredAfter = 0;
  for (int i = 1; i <= 300 && !recoveredAfter; ++i) {
    game.Run(1);
    if (snake->GetFlags() == kKindCreature) recoveredAfter = i;
  }
  EXPECT_GE(recoveredAfter, 200);
  EXPECT_LE(recoveredAfter, 205);
  const int reserved = g_lpLevel->object_plane().first_reserved;
  const int shootIndex = g_nPreparedObjects;
  EXPECT_EQ(snake->Hit(0.0, 10.000001), 1);  // stronger than its resistance: killed
  EXPECT_EQ(snake->fDead, 1);
  game.Run(1);
  EXPECT_EQ(g_nPreparedObjects, shootIndex + 1);
  auto* drop = dynamic_cast<CPowerUp*>(level_play::RunningObject(reserved + shootIndex));
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->m_nKind, kPowerUpFood);
  EXPECT_NEAR(drop->y, snake->y - 20.0, 12.0);
  snake->Kill(5.0);  // a second kill drops nothing more
  game.Run(1);
  EXPECT_EQ(g_nPreparedObjects, shootIndex + 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Snake, ParksOffViewAndIsRebuiltAtItsRecord) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  const std::vector<int> snakes = level_play::RecordsOf("Snake");
  game.Run(60);
  CSnake* snake = SnakeOf(snakes[1]);
  ASSERT_NE(snake, nullptr);
  const double placedX = g_lpLevel->objects[snakes[1]].x;
  EXPECT_NE(snake->x, placedX);  // it has moved
  for (int i = 0; i < 600 && level_play::RunPriority(snake) != kRunParked; ++i) level_play::MoveHero(game, 1800, 440, 1);
  ASSERT_EQ(level_play::RunPriority(snake), kRunParked);
  // The park countdown runs out: the record goes back to the level.
  int ticks = 0;
  for (; ticks < 400 && level_play::RunPriority(snake) != -1; ++ticks) level_play::MoveHero(game, 1800, 440, 1);
  EXPECT_EQ(level_play::RunPriority(snake), -1);
  EXPECT_GE(ticks, 140);
  EXPECT_TRUE(g_lpLevel->objects[snakes[1]].is_active());
  for (int i = 0; i < 300 && level_play::RunPriority(snake) < 0; ++i) level_play::MoveHero(game, 300, 440, 1);
  ASSERT_EQ(SnakeOf(snakes[1]), snake);  // the same instance, placed again
  EXPECT_LT(std::abs(snake->x - placedX), 4.0);
  EXPECT_EQ(snake->GetFlags(), kKindCreature);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
