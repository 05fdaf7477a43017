// Shelves in the platform map: each nibble's owner kind, nothing for the others, the
// animated water shelf stepping its frames.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "base/shelf_owners.h"
#include "mechanisms/shelf_manager.h"

namespace {

TEST(Shelves, AppearInThePlatformMapWithTheKindsOfTheirNibbles) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  game.Run(2);
  struct Case {
    int x, y;
    int kind;  // 0: nothing there
  } const cases[] = {
      {300, 460, kKindShelf1},         // ground, nibble 1
      {5, 400, kKindShelfSolid},       // wall, nibble 15
      {200, 405, kKindShelfSolid},     // the coin's shelf, nibble 15
      {200, 155, kKindCameraStop},     // nibble 0, on top of the stack
      {200, 255, 0},                   // nibble 5: no trace
      {200, 205, kKindAnimatedShelf},  // animated with nibble 1: still kind 64
  };
  for (const Case& c : cases) {
    CTheGame* owner = level_play::PlatformAt(c.x, c.y);
    if (c.kind == 0) {
      EXPECT_EQ(owner, nullptr) << c.x << "," << c.y;
    } else {
      ASSERT_NE(owner, nullptr) << c.x << "," << c.y;
      EXPECT_EQ(owner->GetFlags(), c.kind) << c.x << "," << c.y;
    }
  }
  // The owners are shared: one per kind, at no position of their own.
  EXPECT_EQ(level_play::PlatformAt(300, 460), level_play::PlatformAt(560, 460));
  EXPECT_EQ(level_play::PlatformAt(300, 460)->GetX(), 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Shelves, AnAnimatedShelfStepsOneFramePerBuildAndWraps) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  int water = 0;
  for (int n : level_play::RecordsOf("shelf"))
    if (g_lpLevel->objects[n].param2 & 0x10) water = n;
  ASSERT_NE(water, 0);
  const int frames = g_lpLevel->sprites.soper(g_lpLevel->objects[water].sprite).phases;
  ASSERT_EQ(frames, 4);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(g_lpLevel->objects[water].frame);
    game.Run(1);
    game.Frame();  // a drawn frame builds nothing more
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % frames) << i;
  EXPECT_EQ(game.Close(), 0);
}

TEST(Shelves, OwnerForSelectsByTheAnimationBitFirstThenTheNibble) {
  CShelfManager manager(nullptr);
  manager.CreateOwners();
  EXPECT_EQ(manager.OwnerFor(0x01)->GetFlags(), 1);
  EXPECT_EQ(manager.OwnerFor(0x00)->GetFlags(), 8);
  EXPECT_EQ(manager.OwnerFor(0x0f)->GetFlags(), 2);
  EXPECT_EQ(manager.OwnerFor(0x11)->GetFlags(), 64);
  EXPECT_EQ(manager.OwnerFor(0x1f)->GetFlags(), 64);
  for (int nibble = 2; nibble <= 14; ++nibble) EXPECT_EQ(manager.OwnerFor(nibble), nullptr) << nibble;
  // A kind-2 owner placed by a big chest draws its sprite; the shared ones draw nothing.
  CShelfKind2 own;
  EXPECT_EQ(own.m_lpSprite, nullptr);
  own.Init(10.0, 20.0, nullptr, 3);
  EXPECT_EQ(own.GetX(), 10.0);
  EXPECT_EQ(own.m_nFrame, 3);
  EXPECT_EQ(own.GetFlags(), 2);
}

}  // namespace
