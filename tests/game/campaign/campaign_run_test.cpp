// The campaign as a player goes through it: a new game in slot 1, the walker walked along
// the main map's paths to every entrance in order (after a beaten boss, stepped between
// the selection mode's stops), every level of a group played from its start to its exit by
// its route (data/levels/NAME.route), every boss fought through the keys and its level
// left on foot, a frame kept at each level's end; the dragon's defeat shows the
// closing pictures and ends in the main menu; out through the menu, not one check having
// failed on the way. A second run loads slot 1: the main map shows every entrance of the
// campaign done but the final one, whose return writes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../test_frames.h"
#include "base/globals.h"
#include "boss_fights.h"
#include "campaign_test_support.h"
#include "level_routes.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "menu_test_support.h"
#include "platform/window.h"
#include "shell/kezo_main.h"
#include "shell/slide_show.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

using menu_test::FinishSlide;
using menu_test::Press;
using menu_test::Step;

using boss_fight::kFinalEntry;

// The natives' entry: its last level holds the old man.
constexpr int kNativesEntry = 8;

// The main map's entrance of an entry, its record number; 0 when there is none.
int EntranceRecord(int entry) {
  Level& main = *g_lpMap->MapLevel(0);
  for (int n = 1; n < main.size; ++n)
    if (main[n].type_number() == main.typenum("Entrance") && main[n].frame == entry) return n;
  return 0;
}

// The key that walks the walker from the entrance it stands on toward an entry's.
std::string WayTo(int entry) {
  const Lobject& to = (*g_lpMap->MapLevel(0))[EntranceRecord(entry)];
  const double dx = to.x - g_lpWalker->m_dX, dy = to.y - g_lpWalker->m_dY;
  if (std::abs(dx) >= std::abs(dy)) return dx > 0 ? "right" : "left";
  return dy > 0 ? "down" : "up";
}

// Takes the walker to the entry and enters it. In selection mode the keys step between
// the five stops (the one under the pointer sets where a step starts from, so a step one
// way may come back: the other way is tried then); else it walks the opened path.
void ReachAndEnter(scenario::Game& game, int entry) {
  Step(game, 40);  // the paths that the last return opened fill up
  if (g_lpWalker->m_fSelectionMode) {
    for (int i = 0; i < 12 && g_lpWalker->m_nCurrentEntry != entry; ++i) Press(game, i < 6 ? "right" : "left");
  } else {
    const std::string key = WayTo(entry);
    for (int t = 0; t < 200 && g_lpWalker->m_nCurrentEntry != entry; ++t) {
      game.Play(scenario::Script("0: " + key));
      if (t % 4 == 0) game.Frame();
    }
    Step(game, 2);
  }
  ASSERT_EQ(g_lpWalker->m_nCurrentEntry, entry);
  Press(game, "space");
  Step(game, 2);
  ASSERT_EQ(game.Read().mode, scenario::Mode::Game);
}

// Plays the level now shown to its end: a boss fought and its level left on foot (the
// dragon's defeat takes its exit itself), a group's level played by its route.
void PlayLevel(scenario::Game& game, int entry, const std::string& shot) {
  if (const boss_fight::Boss* boss = boss_fight::BossAt(entry)) {
    ASSERT_TRUE(boss->fight(game)) << boss_fight::Failure();
    EXPECT_TRUE(test_frames::Save(game, shot));
    if (entry == kFinalEntry) {
      // The dragon's defeat takes the exit: the closing pictures follow.
      for (int i = 0; i < 5 && !g_fIntro; ++i) boss_fight::Step(game, "");
      return;
    }
    ASSERT_TRUE(boss_fight::WalkRightIntoExit(game)) << boss_fight::Failure();
    for (int i = 0; i < 5 && game.Read().mode == scenario::Mode::Game; ++i) boss_fight::Step(game, "");
    return;
  }
  std::string why;
  ASSERT_TRUE(campaign_test::PlayRoute(game, &why)) << why;
  EXPECT_TRUE(test_frames::SaveShown(shot));
  Step(game, 2);
}

TEST(Campaign, EveryEntranceInOrderThenTheSlotLoadsWithEveryEntranceDone) {
  {
    scenario::Game game;
    ASSERT_TRUE(menu_test::StartInTheMenu(game));
    Video::max_frame_rate = 0;  // a frame every tick, without waiting for its turn
    Step(game, 5);
    for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 0; ++i) Press(game, "up");
    Press(game, "space");  // new game
    ASSERT_TRUE(FinishSlide(game));
    Press(game, "space");  // slot 1
    ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
    int shot = 0;
    const int scrollPieces = g_nScrollPieces;
    for (const campaign_test::Entry& row : campaign_test::Campaign()) {
      SCOPED_TRACE("entry " + std::to_string(row.entry));
      ASSERT_NO_FATAL_FAILURE(ReachAndEnter(game, row.entry));
      std::vector<std::string> played;
      while (game.Read().mode == scenario::Mode::Game && !g_fIntro && played.size() < row.levels.size() + 1) {
        played.push_back(game.Read().level);
        char name[48];
        std::snprintf(name, sizeof name, "%02d-%s-end", ++shot, played.back().c_str());
        ASSERT_NO_FATAL_FAILURE(PlayLevel(game, row.entry, name));
      }
      EXPECT_EQ(played, row.levels);
      // The natives' group ends at the old man, who hands over his piece of the scroll.
      if (row.entry == kNativesEntry) {
        EXPECT_EQ(g_nScrollPieces, scrollPieces + 1) << "the old man's scroll";
      }
      if (row.entry == kFinalEntry) break;
      ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
      EXPECT_NE((*g_lpMap->MapLevel(0))[EntranceRecord(row.entry)].status & menu_test::kEntranceDone, 0);
    }
    // The closing pictures, drawn frame by frame, then the main menu.
    ASSERT_EQ(g_fIntro, 1);
    EXPECT_EQ(Slides().outro, 1);
    for (int frames = 0; g_fIntro && frames < 5000; ++frames) game.Draw();
    ASSERT_EQ(game.Read().mode, scenario::Mode::Menu);
    Step(game, 5);
    EXPECT_TRUE(test_frames::Save(game, "99-menu-after-the-outro"));
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenMain);
    for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 4; ++i) Press(game, "up");
    Press(game, "space");  // exit
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenExitConfirm);
    Press(game, "up");
    Press(game, "space");
    Step(game, 3);
    EXPECT_FALSE(game.Running());
    // Not one check failed on the way.
    std::size_t boxes = 0;
    campaign_test::ExpectNoNewBoxes(game, boxes);
    EXPECT_EQ(game.Close(), 0);
  }
  scenario::Game game;
  ASSERT_TRUE(game.Start(""));
  Step(game, 2);
  for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 1; ++i) Press(game, "down");
  Press(game, "space");  // load game
  ASSERT_TRUE(FinishSlide(game));
  ASSERT_EQ(g_lpMenu->m_eScreen, ScreenLoadGame);
  Press(game, "space");  // slot 1
  ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
  Step(game, 60);
  EXPECT_TRUE(test_frames::Save(game, "99-loaded-map"));
  for (const campaign_test::Entry& row : campaign_test::Campaign()) {
    const int entrance = EntranceRecord(row.entry);
    ASSERT_GT(entrance, 0) << row.entry;
    const Lobject& e = (*g_lpMap->MapLevel(0))[entrance];
    EXPECT_EQ((e.status & menu_test::kEntranceDone) != 0, row.entry != kFinalEntry) << row.entry;
    EXPECT_FALSE(e.is_hidden()) << row.entry;
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
