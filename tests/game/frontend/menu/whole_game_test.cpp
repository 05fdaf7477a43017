// The whole game, headless, as a player goes through it: the main menu, a new game in slot
// 1, the map, the first entrance, its two levels walked through, back on the map, out
// through the menu's exit; then a second run loads slot 1 and shows the same map, and stays
// there while the key that chose the slot is still held. Every
// stage leaves a frame (PNG) in the test's folder of the build tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../test_frames.h"
#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/map_records.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_slot_parts.h"
#include "menu_test_support.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shell/kezo_main.h"
#include "vidrane/level.h"

namespace {

using menu_test::FinishSlide;
using menu_test::Press;
using menu_test::Step;

struct Look {
  std::uint16_t frame, view, status;
  bool operator==(const Look&) const = default;
};

// The main map's objects as they show: frames, hidden and done bits.
std::vector<Look> MainMapLooks() {
  std::vector<Look> looks;
  Level& level = *g_lpMap->MapLevel(0);
  for (int n = 1; n < level.size; ++n)
    looks.push_back({level[n].frame, static_cast<std::uint16_t>(level[n].view & 0x8000), level[n].status});
  return looks;
}

// A tick and the frame that shows it, kept.
void Shoot(scenario::Game& game, const char* name) {
  game.Run(1);
  EXPECT_TRUE(test_frames::Save(game, name)) << name;
}

TEST(WholeGame, NewGamePlayedToTheFirstExitSavedAndLoadedAgain) {
  std::vector<Look> saved;
  {
    scenario::Game game;
    ASSERT_TRUE(menu_test::StartInTheMenu(game));
    Step(game, 5);
    Shoot(game, "1-main-menu");
    // A pointer left over an item by an earlier run selects it: the keys choose the first.
    for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 0; ++i) Press(game, "up");
    ASSERT_EQ(g_lpMenu->m_nSelected, 0);
    Press(game, "space");  // new game
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenNewGame);
    Shoot(game, "2-new-game-slots");
    Press(game, "space");  // slot 1, empty: the game starts on the map
    ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
    EXPECT_EQ(g_lpMap->m_strSlotPath, g_lpMenu->Slots().WorkingBasePath(1));
    Step(game, 5);
    Shoot(game, "3-map");
    // The five stops of the selection mode: on to the first entrance, and in.
    for (int i = 0; i < 5 && !(g_lpWalker->m_dX == 160 && g_lpWalker->m_dY == 100); ++i) Press(game, "right");
    ASSERT_EQ(g_lpWalker->m_dX, 160);
    Step(game, 2);
    ASSERT_EQ(g_lpWalker->m_nCurrentEntry, 1);
    Press(game, "space");
    Step(game, 2);
    ASSERT_EQ(game.Read().mode, scenario::Mode::Game);
    ASSERT_EQ(game.Read().level, "LA01");
    Shoot(game, "4-level");
    // Walk right through the levels: the first one's exit leads to the second, whose exit
    // leads back to the map.
    std::vector<std::string> levels{game.Read().level};
    for (int ticks = 0; ticks < 4000 && game.Read().mode == scenario::Mode::Game; ++ticks) {
      game.Play(scenario::Script("0: right"));
      if (ticks % 4 == 0) game.Frame();
      if (game.Read().mode == scenario::Mode::Game && game.Read().level != levels.back()) {
        levels.push_back(game.Read().level);
        EXPECT_TRUE(test_frames::Save(game, "5-second-level"));
      }
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"LA01", "LA02"}));
    Step(game, 2);
    ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
    ASSERT_EQ(game.Read().level, "MAPMAIN");
    Step(game, 60);
    Shoot(game, "6-back-on-the-map");
    // The path from the first entrance to the second is open, and the second shows.
    Level& main = *g_lpMap->MapLevel(0);
    const int path = menu_test::MainMapObject("PathOpenLower", 160, 105);
    ASSERT_GT(path, 0);
    EXPECT_FALSE(main[path].is_hidden());
    EXPECT_EQ(main[path].frame + 1, main.sprites.soper(main[path].sprite).phases);
    // Entrance 1 counts as done, and the slot holds the one level record of its level.
    const int entrance = menu_test::MainMapObject("Entrance", 160, 100);
    ASSERT_GT(entrance, 0);
    EXPECT_NE(main[entrance].status & menu_test::kEntranceDone, 0);
    std::string base;
    ASSERT_TRUE(frontend::ReadWholeFile(g_lpMap->m_strSlotPath, base));
    ASSERT_GT(base.size(), frontend::kBaseHeaderSize);
    EXPECT_EQ(base[1], 1);  // levels finished for the first time
    std::size_t at = frontend::kBaseHeaderSize;
    frontend::MapRecord record;
    ASSERT_EQ(frontend::DecodeRecord(base, at, record), frontend::RecordRead::Ok);
    EXPECT_EQ(record.kind, frontend::kLevelRecord);
    EXPECT_EQ(record.previous, 1);
    EXPECT_EQ(record.last, 0);  // back on the main map
    EXPECT_EQ(at, base.size());
    saved = MainMapLooks();
    // Out through the menu: Escape, exit, yes.
    OnKeyDown(win::VK_ESCAPE, 0);
    Step(game);
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenMain);
    Press(game, "up");
    Press(game, "space");
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenExitConfirm);
    Press(game, "up");
    Shoot(game, "7-exit-confirmation");
    Press(game, "space");
    Step(game, 3);
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.Close(), 0);
  }
  {
    scenario::Game game;
    ASSERT_TRUE(game.Start(""));
    ASSERT_NE(g_lpMenu, nullptr);
    EXPECT_TRUE(plat::FileExists(plat::NativePath(g_lpMenu->Slots().SlotPath(1))));
    Step(game, 2);
    // The pointer stayed where the first run left it and may have chosen an item.
    for (int i = 0; i < 5 && g_lpMenu->m_nSelected != 1; ++i) Press(game, "down");
    Press(game, "space");  // load game
    ASSERT_TRUE(FinishSlide(game));
    ASSERT_EQ(g_lpMenu->m_eScreen, ScreenLoadGame);
    EXPECT_EQ(g_lpMenu->Slots().IsUsed(1), 1);
    Shoot(game, "8-load-game-slots");
    // Slot 1, the key held for four ticks as people press keys: the walker stands on the
    // first entrance, out of the selection mode, and the held key enters nothing.
    for (int t = 0; t < 4; ++t) {
      game.Play(scenario::Script("0: space"));
      game.Frame();
      ASSERT_EQ(game.Read().mode, scenario::Mode::Map) << "tick " << t;
    }
    EXPECT_EQ(g_lpMap->m_strSlotPath, g_lpMenu->Slots().WorkingBasePath(1));
    for (int t = 0; t < 60; ++t) {
      Step(game);
      ASSERT_EQ(game.Read().mode, scenario::Mode::Map) << "tick " << t;
    }
    EXPECT_EQ(game.Read().level, "MAPMAIN");
    Shoot(game, "9-loaded-map");
    EXPECT_EQ(MainMapLooks(), saved);
    EXPECT_EQ(game.Close(), 0);
  }
}

}  // namespace
