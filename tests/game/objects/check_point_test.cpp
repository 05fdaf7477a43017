// Checkpoints: reached by the hero standing on them, risen once, out of the platform map
// from then on, and still reached after parking and being built again.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "objects/check_point.h"
#include "vidrane/sprite.h"

namespace {

CCheckPoint* PostOf(int record) { return dynamic_cast<CCheckPoint*>(level_play::RunningObject(record)); }

TEST(CheckPoint, StandingOnItRaisesItOnceAndItStaysReachedAfterParking) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> posts = level_play::RecordsOf("CheckPoint");
  ASSERT_EQ(posts.size(), 1u);
  game.Run(2);
  CCheckPoint* post = PostOf(posts[0]);
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->GetFlags(), kKindCheckPoint);
  EXPECT_EQ(level_play::LookAt(game, 200, 455).platform, post);  // its top is level with the ground
  EXPECT_EQ(post->Reached(), 0);

  // The hero's collision pass calls Reach on every tick it stands on the post.
  level_play::HeroOutOfPlay();
  post->Reach();
  ASSERT_EQ(post->Rising(), 1);
  test_frames::Save(game, "checkpoint_rising");
  post->Reach();  // again while rising: nothing starts over
  EXPECT_EQ(post->Rising() + post->Reached(), 1);
  int ticks = 0;
  for (; ticks < 20 && !post->Reached(); ++ticks) game.Run(1);
  EXPECT_EQ(post->Reached(), 1);
  EXPECT_LE(ticks, 6);  // the rising sprite plays once
  game.Run(1);
  EXPECT_NE(level_play::LookAt(game, 200, 455).platform, post);  // no longer stood on

  // Far away it parks and gives its record back marked; built again, it is reached.
  for (int i = 0; i < 900 && level_play::RunPriority(post) != -1; ++i) level_play::MoveHero(game, 1700, 440, 1);
  ASSERT_EQ(level_play::RunPriority(post), -1);
  EXPECT_TRUE(g_lpLevel->objects[posts[0]].status & CCheckPoint::kReachedBit);
  for (int i = 0; i < 400 && level_play::RunPriority(post) < 0; ++i) level_play::MoveHero(game, 260, 440, 1);
  ASSERT_EQ(PostOf(posts[0]), post);
  EXPECT_EQ(post->Reached(), 1);
  EXPECT_NE(level_play::LookAt(game, 200, 455).platform, post);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
