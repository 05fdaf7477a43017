// Entry-text and secret markers: triggered once within 75 pixels of the hero, the secret
// only while no life is being lost, gone for good afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../level_play.h"
#include "objects/secret_marker_manager.h"
#include "shell/frame_draw.h"
#include "texts/draw_texts.h"

namespace {

TEST(TriggerMarker, TheEntryTextShowsItsFrameOnceAndIsGoneForGood) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> entries = level_play::RecordsOf("EntryText");
  ASSERT_EQ(entries.size(), 1u);
  game.Run(2);  // the hero starts 46 pixels from it
  EXPECT_FALSE(g_lpLevel->objects[entries[0]].is_active());
  EXPECT_FALSE(CTheGame::tabLevelObjects[entries[0] - 1].is_active());
  ASSERT_NE(g_lpDrawTexts, nullptr);
  EXPECT_EQ(g_lpDrawTexts->Mode(), 1);  // shown from its next run
  EXPECT_EQ(g_nSecretsFound, 0);
  // Its picture shows in the middle of the view: the frame differs there from the same
  // frame drawn with the text hidden.
  game.Run(1);
  ASSERT_TRUE(g_lpDrawTexts->IsVisible());
  const std::vector<std::uint32_t> shown = game.Frame();
  g_lpDrawTexts->Reset();
  const std::vector<std::uint32_t> hidden = game.Frame();
  ASSERT_EQ(shown.size(), hidden.size());
  int changed = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 140; x < 180; ++x) changed += shown[static_cast<std::size_t>(y * 320 + x)] != hidden[static_cast<std::size_t>(y * 320 + x)];
  EXPECT_GT(changed, 50);
  EXPECT_EQ(game.Close(), 0);
}

TEST(TriggerMarker, TheEntryTextGoesAfterItsTime) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  std::vector<bool> visible;
  for (int tick = 0; tick < 185; ++tick) {
    game.Run(1);
    visible.push_back(g_lpDrawTexts->IsVisible());
  }
  EXPECT_FALSE(visible.back());
  EXPECT_EQ(std::count(visible.begin(), visible.end(), true), 175);
  EXPECT_EQ(game.Close(), 0);
}

TEST(TriggerMarker, ASecretCountsWithinSeventyFivePixelsUnlessALifeIsBeingLost) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const int secret = level_play::RecordsOf("Secret")[0];
  level_play::MoveHero(game, 600, 440, 60);
  level_play::HeroOutOfPlay();
  struct Case {
    double heroX;
    int heartLost;
    int found;
  } const cases[] = {{625.0, 0, 0}, {625.1, 1, 0}, {625.1, 0, 1}, {700.0, 0, 1}};
  for (const Case& c : cases) {
    g_lpKezo->PlaceAt(c.heroX, 440.0);
    g_fHeartLost = c.heartLost;
    game.Run(1);
    g_fHeartLost = 0;
    EXPECT_EQ(g_nSecretsFound, c.found) << c.heroX;
  }
  EXPECT_FALSE(g_lpLevel->objects[secret].is_active());
  g_lpSecretMarkerManager->ResetCount();
  EXPECT_EQ(g_nSecretsFound, 0);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
