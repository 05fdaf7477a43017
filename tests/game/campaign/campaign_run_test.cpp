// The campaign as a player goes through it: a new game in slot 1, the walker walked along
// the main map's paths to every entrance in order, every level of each left through its
// exit (the developer key sequence of the level's exit where a level would take long),
// a frame kept at each level's end; then out through the menu, and a second run loads
// slot 1: the main map shows every entrance of the campaign done.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../test_frames.h"
#include "base/globals.h"
#include "campaign_test_support.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "menu_test_support.h"
#include "platform/window.h"
#include "shell/kezo_main.h"
#include "vidrane/level.h"

namespace {

using menu_test::FinishSlide;
using menu_test::Press;
using menu_test::Step;

// The key that walks the walker from the entrance before an entry to it.
const char* WayTo(int entry) {
  switch (entry) {
    case 2: case 3: case 4: case 11: return "right";
    case 6: return "down";
    case 7: case 8: case 9: case 10: return "left";
    case 5: case 12: return "up";
    default: return "";
  }
}

// The main map's entrance of an entry, its record number; 0 when there is none.
int EntranceRecord(int entry) {
  Level& main = *g_lpMap->MapLevel(0);
  for (int n = 1; n < main.size; ++n)
    if (main[n].type_number() == main.typenum("Entrance") && main[n].frame == entry) return n;
  return 0;
}

// Walks the walker to the entry (its paths open in the ticks after the return) and enters.
void WalkAndEnter(scenario::Game& game, int entry) {
  if (entry != 1) {
    Step(game, 40);  // the paths that the last return opened fill up
    for (int t = 0; t < 200 && g_lpWalker->m_nCurrentEntry != entry; ++t) {
      game.Play(scenario::Script(std::string("0: ") + WayTo(entry)));
      if (t % 4 == 0) game.Frame();
    }
    Step(game, 2);
    ASSERT_EQ(g_lpWalker->m_nCurrentEntry, entry);
  }
  Press(game, "space");
  Step(game, 2);
  ASSERT_EQ(game.Read().mode, scenario::Mode::Game) << entry;
}

// Unfinished: every entry is walked to, entered and left back to the map; the final entry
// (11) is not marked done by a return without its boss defeated (its return writes
// nothing), and loading the slot afterwards fails the check "nEntrancesToVisit<10" (not
// looked into yet). Still to do: the bosses fought through boss_fights.h instead of
// walked past, and the boss entrances reached in selection mode.
TEST(Campaign, DISABLED_EveryEntranceInOrderThenTheSlotLoadsWithEveryEntranceDone) {
  {
    scenario::Game game;
    ASSERT_TRUE(menu_test::StartInTheMenu(game));
    Step(game, 5);
    for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 0; ++i) Press(game, "up");
    Press(game, "space");  // new game
    ASSERT_TRUE(FinishSlide(game));
    Press(game, "space");  // slot 1
    ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
    Step(game, 5);
    // The selection mode's first stop is entrance 1.
    for (int i = 0; i < 5 && !(g_lpWalker->m_dX == 160 && g_lpWalker->m_dY == 100); ++i) Press(game, "right");
    int shot = 0;
    for (const campaign_test::Entry& row : campaign_test::Campaign()) {
      SCOPED_TRACE("entry " + std::to_string(row.entry));
      WalkAndEnter(game, row.entry);
      std::vector<std::string> played;
      while (game.Read().mode == scenario::Mode::Game && played.size() < row.levels.size() + 1) {
        played.push_back(game.Read().level);
        char name[48];
        std::snprintf(name, sizeof name, "%02d-%s-end", ++shot, played.back().c_str());
        // A level of a group: the hero's key sequence of the level's exit. A boss level:
        // the hero walks into the exit behind the boss (the bosses are not fought here).
        int x = 0, y = 0;
        if (row.levels.size() == 1 && row.entry != 1 && campaign_test::ExitMarker(x, y)) {
          campaign_test::MoveNearExit(game);
          EXPECT_TRUE(test_frames::Save(game, name));
          ASSERT_TRUE(campaign_test::WalkIntoExit(game)) << played.back();
        } else {
          EXPECT_TRUE(test_frames::Save(game, name));
          campaign_test::TypeSequence(game, "2551");
          ASSERT_TRUE(campaign_test::RunUntilLevelLeft(game, 5)) << played.back();
        }
        Step(game, 2);
      }
      EXPECT_EQ(played, row.levels);
      ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
      EXPECT_NE((*g_lpMap->MapLevel(0))[EntranceRecord(row.entry)].status & menu_test::kEntranceDone, 0);
    }
    Step(game, 5);
    EXPECT_TRUE(test_frames::Save(game, "99-map-at-the-end"));
    // Out through the menu: Escape, exit, yes.
    OnKeyDown(win::VK_ESCAPE, 0);
    Step(game);
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenMain);
    Press(game, "up");
    Press(game, "space");
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenExitConfirm);
    Press(game, "up");
    Press(game, "space");
    Step(game, 3);
    EXPECT_FALSE(game.Running());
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
    EXPECT_NE((*g_lpMap->MapLevel(0))[entrance].status & menu_test::kEntranceDone, 0) << row.entry;
    EXPECT_FALSE((*g_lpMap->MapLevel(0))[entrance].is_hidden()) << row.entry;
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
