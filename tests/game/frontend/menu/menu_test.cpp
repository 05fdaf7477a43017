// The menu in the running game: selections that wrap, slides that drop a fire, the options
// with their limits written back through the shell, Escape, the leave-level menu, and the
// slot screens: a used slot asks first, an empty one cannot be loaded, the progress digits.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_folder.h"
#include "frontend/save_slot_parts.h"
#include "korvel_Tools.h"
#include "menu_test_support.h"
#include "platform/window.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

using menu_test::FinishSlide;
using menu_test::FramesShown;
using menu_test::Press;
using menu_test::StartInTheMenu;
using menu_test::Step;

std::array<int, CMenuKezo::kMaxItems> Frames(int lit) {
  std::array<int, CMenuKezo::kMaxItems> frames{0, 2, 4, 6, 8};
  if (lit >= 0) ++frames[static_cast<std::size_t>(lit)];
  return frames;
}

// From the main menu's first item to item, then fire and the slide to the next screen.
void ChooseOnMain(scenario::Game& game, int item) {
  for (int i = 0; i < item; ++i) Press(game, "down");
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
}

TEST(Menu, SelectionsWrapAndAHoverADownAndAnUpApplyInThatOrder) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  Step(game);
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(menu.m_anItemFrame, Frames(-1));  // nothing lit on the first main menu
  struct Case {
    const char* key;
    int selected;
  } const cases[] = {{"up", 4}, {"down", 0}, {"down", 1}, {"up", 0}, {"up", 4}, {"up", 3}};
  for (const Case& c : cases) {
    Press(game, c.key);
    EXPECT_EQ(menu.m_nSelected, c.selected) << c.key;
    EXPECT_EQ(menu.m_anItemFrame, Frames(c.selected)) << c.key;
  }
  // Item 2 under the pointer (lit or not), then down, then up: item 2.
  for (int owner : {5, 6}) {
    menu.SetHoveredItem(owner);
    menu.KeyDown();
    menu.KeyUp();
    Step(game);
    EXPECT_EQ(menu.m_nSelected, 2) << owner;
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, TheFirstFireOpensTheNewGameListAndAFireDuringTheSlideIsDropped) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  Press(game, "space");  // nothing lit, yet item 0 acts
  EXPECT_EQ(menu.m_eScreen, ScreenNewGame);
  EXPECT_EQ(menu.m_fSliding, 1);
  Press(game, "space");
  Press(game, "down");
  ASSERT_TRUE(FinishSlide(game));
  Step(game);
  EXPECT_EQ(menu.m_eScreen, ScreenNewGame);
  EXPECT_EQ(menu.m_nSelected, 1);  // the down waited for the slide's end
  EXPECT_EQ(menu.m_lpKezoMenu, menu.MenuSprite("MenuSprSelectGame"));
  EXPECT_EQ(menu.x, 160.0);
  // Back (item 3) to the main menu, selection 0.
  Press(game, "down");
  Press(game, "down");
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(menu.m_nSelected, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, OptionsKeepTheVolumesWithinZeroToTenAndTheShellWritesThemBack) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  ChooseOnMain(game, 2);
  CMenuKezo& menu = *g_lpMenu;
  ASSERT_EQ(menu.m_eScreen, ScreenOptions);
  EXPECT_EQ(menu.m_nSelected, 3);
  Press(game, "up");
  Press(game, "up");
  ASSERT_EQ(menu.m_nSelected, 1);  // effects
  struct Case {
    int start;
    const char* key;
    int after;
  } const cases[] = {{0, "left", 0}, {0, "space", 0}, {10, "right", 10}, {10, "space", 9}, {4, "right", 5},
                     {4, "left", 3}};
  for (const Case& c : cases) {
    g_nFxVolume = c.start;
    Press(game, c.key);
    EXPECT_EQ(g_nFxVolume, c.after) << c.start << " " << c.key;
  }
  Press(game, "down");  // music
  g_nMusicVolume = 10;
  Press(game, "right");
  EXPECT_EQ(g_nMusicVolume, 10);
  Press(game, "space");
  EXPECT_EQ(g_nMusicVolume, 9);
  // The shown values follow: frame 2 x volume, lit for the selected line.
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprOptMusic")), std::vector<int>{19});
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprOptFX")), std::vector<int>{6});
  Press(game, "up");
  Press(game, "up");  // detail: fire and either arrow toggle the screen's level and the setting
  const int detail = Video::low_detail_level();
  const int setting = g_fLowDetails;  // the harness sets the screen's level on its own
  Press(game, "space");
  EXPECT_EQ(Video::low_detail_level(), 1 - detail);
  EXPECT_EQ(g_fLowDetails, 1 - setting);
  Press(game, "right");
  EXPECT_EQ(Video::low_detail_level(), detail);
  EXPECT_EQ(g_fLowDetails, setting);
  Press(game, "left");
  EXPECT_EQ(Video::low_detail_level(), 1 - detail);
  EXPECT_EQ(g_fLowDetails, 1 - setting);
  Press(game, "up");  // back: the main menu with item 2 selected
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(menu.m_nSelected, 2);
  EXPECT_EQ(game.Close(), 0);
  HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, frontend::kGameRegistryKey, 0);
  ASSERT_NE(key, nullptr);
  DWORD fx = 99, music = 99;
  EXPECT_TRUE(qelRegGetInt(key, "FX Volume", &fx));
  EXPECT_TRUE(qelRegGetInt(key, "Music Volume", &music));
  qelRegClose(key);
  EXPECT_EQ(fx, 3u);
  EXPECT_EQ(music, 9u);
}

TEST(Menu, EscapeShowsTheMainMenuAtOnceExceptOnTheMainMenu) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  g_fOpenMenuAfterTransition = 0;
  OnKeyDown(win::VK_ESCAPE, 0);
  EXPECT_EQ(g_fOpenMenuAfterTransition, 0);  // on the main menu: nothing
  ChooseOnMain(game, 3);
  ASSERT_EQ(menu.m_eScreen, ScreenCredits);
  OnKeyDown(win::VK_ESCAPE, 0);
  Step(game);
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(menu.m_nSelected, 0);
  EXPECT_EQ(menu.m_anItemFrame, Frames(0));
  EXPECT_EQ(menu.m_fSliding, 0);
  // The credits leave on fire, and the exit confirmation comes with "no" selected.
  ChooseOnMain(game, 3);
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(menu.m_nSelected, 3);
  Press(game, "down");
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenExitConfirm);
  EXPECT_EQ(menu.m_nSelected, 1);
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(menu.m_nSelected, 4);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, YesOnTheExitConfirmationEndsTheProgram) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  ChooseOnMain(game, 4);
  Press(game, "up");
  Press(game, "space");
  Step(game, 3);
  EXPECT_FALSE(game.Running());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, TheLeaveLevelMenuReturnsLeavesAndComesBackFromTheOptionsOnItsLastItem) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  // A new game in slot 1, and in through the first entrance.
  for (int i = 0; i < 5 && menu.m_nSelected != 0; ++i) Press(game, "up");
  ChooseOnMain(game, 0);
  Press(game, "space");
  ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
  for (int i = 0; i < 5 && !(g_lpWalker->m_dX == 160 && g_lpWalker->m_dY == 100); ++i) Press(game, "right");
  Step(game, 2);
  Press(game, "space");
  Step(game, 2);
  ASSERT_EQ(game.Read().level, "LA01");
  OnKeyDown(win::VK_ESCAPE, 0);
  Step(game);
  ASSERT_EQ(g_fMenuMode, 1);
  EXPECT_EQ(menu.m_eScreen, ScreenLevelExit);
  EXPECT_EQ(menu.m_nSelected, 0);
  // Options and back: the level-exit menu with "leave the level" selected; the save flag
  // is untouched.
  Press(game, "down");
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenOptions);
  EXPECT_EQ(menu.m_fOptionsFromLevelExit, 1);
  EXPECT_EQ(g_lpMap->fSaveProgress, 1);
  Press(game, "space");  // selection 1 kept: effects lowered, nothing else
  Press(game, "down");
  Press(game, "down");
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenLevelExit);
  EXPECT_EQ(menu.m_nSelected, 2);
  // Escape goes back to the level.
  OnKeyDown(win::VK_ESCAPE, 0);
  Step(game);
  EXPECT_EQ(g_fMenuMode, 0);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  // Again, and leave: the main menu over the map; the level counts as not finished. The
  // return to the map is served in the same tick and takes the flag back.
  OnKeyDown(win::VK_ESCAPE, 0);
  Step(game);
  Press(game, "up");
  Press(game, "space");
  EXPECT_EQ(g_lpMap->fSaveProgress, 1);
  const int entrance = menu_test::MainMapObject("Entrance", 160, 100);
  ASSERT_GT(entrance, 0);
  EXPECT_EQ((*g_lpMap->MapLevel(0))[entrance].status & menu_test::kEntranceDone, 0);
  std::string base;
  ASSERT_TRUE(frontend::ReadWholeFile(g_lpMap->m_strSlotPath, base));
  EXPECT_EQ(base.size(), frontend::kBaseHeaderSize);  // no record
  Step(game);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
  EXPECT_EQ(g_lpKezoApp->m_fMapMode, 1);
  EXPECT_EQ(game.Read().level, "MAPMAIN");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenMain);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, AUsedSlotAsksBeforeItIsOverwrittenAndAnEmptyOneStartsAtOnce) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  // Slot A holds a game (more than the fresh six bytes), B and C are fresh.
  const std::string baseA = menu.Slots().WorkingBasePath(1);
  ASSERT_TRUE(frontend::WritePartFile(baseA, std::string("\x2a\x01\0\0\0\0\x7e", 7)));
  ChooseOnMain(game, 0);
  ASSERT_EQ(menu.m_eScreen, ScreenNewGame);
  Press(game, "space");
  EXPECT_EQ(g_lpMap->m_strSlotPath, baseA);  // chosen before the question
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenNewGameConfirm);
  EXPECT_EQ(menu.m_nSelected, 1);  // "no" first
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  EXPECT_EQ(menu.m_eScreen, ScreenNewGame);
  EXPECT_EQ(menu.m_nSelected, 0);
  std::string kept;
  ASSERT_TRUE(frontend::ReadWholeFile(baseA, kept));
  EXPECT_EQ(kept.size(), 7u);
  // Slot B is empty for a new game: it starts at once on the map.
  Press(game, "down");
  Press(game, "space");
  EXPECT_EQ(g_fNewGameRequest, 0);  // served at the next step
  EXPECT_EQ(g_fMenuMode, 0);
  EXPECT_EQ(g_lpMap->m_strSlotPath, menu.Slots().WorkingBasePath(2));
  const scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Map);
  EXPECT_EQ(s.level, "MAPMAIN");
  EXPECT_EQ(menu.m_fReleased, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, YesOnTheConfirmationStartsANewGameInTheUsedSlot) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  const std::string baseA = menu.Slots().WorkingBasePath(1);
  ASSERT_TRUE(frontend::WritePartFile(baseA, std::string("\x2a\x01\0\0\0\0\x7e", 7)));
  ChooseOnMain(game, 0);
  Press(game, "space");
  ASSERT_TRUE(FinishSlide(game));
  Press(game, "up");
  Press(game, "space");
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  std::string fresh;
  ASSERT_TRUE(frontend::ReadWholeFile(baseA, fresh));
  EXPECT_EQ(fresh.size(), frontend::kBaseHeaderSize);
  EXPECT_EQ(fresh[0], 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Menu, AnEmptySlotCannotBeLoadedAndTheDigitsShowEachSlotsProgress) {
  scenario::Game game;
  ASSERT_TRUE(StartInTheMenu(game));
  CMenuKezo& menu = *g_lpMenu;
  ASSERT_TRUE(frontend::WritePartFile(menu.Slots().WorkingBasePath(1), std::string("\x2a\x01\0\0\0\0", 6)));
  ASSERT_TRUE(frontend::RemoveFileIfThere(menu.Slots().WorkingBasePath(2)));  // no game at all
  ASSERT_TRUE(frontend::WritePartFile(menu.Slots().WorkingBasePath(3), std::string("\x07\x01\0\0\0\0", 6)));
  ChooseOnMain(game, 1);
  ASSERT_EQ(menu.m_eScreen, ScreenLoadGame);
  // Slot A lit (42: units 2 x 2 + 1, tens 2 x 4 + 1), C plain (7: units 14, tens 0).
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprGameA")), std::vector<int>{5});
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprGame10A")), std::vector<int>{9});
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprGameC")), std::vector<int>{14});
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprGame10C")), std::vector<int>{0});
  Press(game, "down");
  // The empty slot B: its item and number stay unlit, and fire does nothing.
  const std::vector<int> items = FramesShown(game, menu.MenuSprite("MenuSprSelectGame"));
  EXPECT_EQ(items, (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(FramesShown(game, menu.MenuSprite("MenuSprGameB")), std::vector<int>{0});
  Press(game, "space");
  Step(game, 2);
  EXPECT_EQ(menu.m_eScreen, ScreenLoadGame);
  EXPECT_EQ(g_fLoadGameRequest, 0);
  EXPECT_EQ(g_fMenuMode, 1);
  // Slot C loads.
  Press(game, "down");
  Press(game, "space");
  EXPECT_EQ(g_fMenuMode, 0);
  EXPECT_EQ(g_lpMap->m_strSlotPath, menu.Slots().WorkingBasePath(3));
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
