// The obelisk: solid, whole until the hero comes near with all 20 scroll pieces, then
// breaking once, four ticks a frame, with the scroll shown over the view meanwhile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../test_frames.h"
#include "../level_play.h"
#include "objects/obelisk.h"
#include "objects/obelisk_manager.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

// Brings the hero to x and the obelisk into play.
CObelisk& ObeliskNear(scenario::Game& game, double x) {
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, x, 440, 250);
  return *g_lpObeliskManager->Obelisk();
}

TEST(Obelisk, WithNineteenPiecesItStaysWholeAndSolid) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  ASSERT_NE(g_lpObeliskManager->Obelisk(), nullptr);
  g_nScrollPieces = 19;
  CObelisk& obelisk = ObeliskNear(game, 2240);
  EXPECT_EQ(level_play::RunPriority(&obelisk), CObelisk::kRunPriority);
  level_play::MoveHero(game, 2240, 440, 40);
  EXPECT_EQ(obelisk.m_nFrame, 0);
  EXPECT_EQ(obelisk.m_fShowing, 0);
  EXPECT_EQ(obelisk.Hit(0.0, 100.0), 0);
  const std::vector<int> records = level_play::RecordsOf("Obelisk");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(g_lpLevel->objects[records[0]].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Obelisk, WithTwentyPiecesItBreaksOnceShowingTheScroll) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  g_nScrollPieces = 20;
  // Left of the obelisk's x - 70 the hero does not open it.
  CObelisk& obelisk = ObeliskNear(game, 2175);
  EXPECT_EQ(obelisk.m_nFrame, 0);
  int broke = -1, ticks = 0;
  const int frames = obelisk.m_lpSprite->phases;
  ASSERT_EQ(frames, 8);
  for (; ticks < 200; ++ticks) {
    level_play::MoveHero(game, 2190, 440, 1);
    if (broke < 0 && obelisk.m_nFrame == 1) {
      broke = ticks;
      EXPECT_EQ(obelisk.m_fShowing, 1);
      CTheGame::ClearDisplayList();  // only this tick's sprites in the picture
      level_play::MoveHero(game, 2190, 440, 1);
      ++ticks;
      game.Frame();
      EXPECT_TRUE(test_frames::SaveShown("obelisk_scroll"));
    }
    if (broke >= 0 && !obelisk.m_fShowing) break;
  }
  ASSERT_GE(broke, 0);
  EXPECT_EQ(ticks - broke, 4 * (frames - 1));
  EXPECT_EQ(obelisk.m_nFrame, frames - 1);  // the last frame stays
  level_play::MoveHero(game, 2190, 440, 20);
  EXPECT_EQ(obelisk.m_nFrame, frames - 1);
  EXPECT_EQ(obelisk.m_fShowing, 0);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
