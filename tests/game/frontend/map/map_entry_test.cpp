// Entering an entry from the map: the walker's enter request becomes a switch with a
// transition, and the switch keeps the walker's place as the map level's start (where it
// stands again when the game comes back), moves the entries on, and on entry 0 saves the
// main map's return and puts the walker in selection mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/display_requests.h"
#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "scenario.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/level.h"

namespace {

// The main map with the walker out of selection mode on entrance 1, as after a level.
void StartOnEntranceOne(scenario::Game& game) {
  ASSERT_TRUE(game.Start("MAPMAIN"));
  ASSERT_NE(g_lpWalker, nullptr);
  g_lpWalker->m_fSelectionMode = 0;
  g_lpWalker->SetPosition(160, 100);
  game.Run(30);
}

TEST(MapEntry, TheWalkerComesBackToTheEntranceItEnteredFrom) {
  scenario::Game game;
  StartOnEntranceOne(game);
  Level* mainMap = g_lpMap->MapLevel(0);
  ASSERT_NE(mainMap, nullptr);
  game.Play(scenario::Script("0: down"));
  game.Run(60);
  ASSERT_EQ(g_lpWalker->m_nCurrentEntry, 2);
  ASSERT_EQ(g_lpWalker->m_dY, 160.0);
  game.Play(scenario::Script("0: space"));
  EXPECT_EQ(g_fGoToMap, 1);  // asked for with a transition, served at the next tick
  EXPECT_EQ(g_fTransitionRequest, 1);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  game.Run(1);
  ASSERT_EQ(game.Read().mode, scenario::Mode::Game);
  EXPECT_EQ(game.Read().level, "LAHERO01");
  EXPECT_EQ(mainMap->start_x, 160);
  EXPECT_EQ(mainMap->start_y, 160);
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 2);
  EXPECT_EQ(g_lpMap->m_nPreviousEntry, 0);
  EXPECT_EQ(g_lpWalker->m_fEnterRequest, 0);
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, 0);

  // Back on the map (as an exit to the map asks), the walker stands where it entered.
  g_lpKezoApp->ReturnToMap();
  game.Run(2);
  ASSERT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
  EXPECT_EQ(g_lpMap->m_nPreviousEntry, 2);
  EXPECT_EQ(g_lpWalker->m_dX, 160.0);
  EXPECT_EQ(g_lpWalker->m_dY, 160.0);
  game.Run(5);
  EXPECT_EQ(g_lpWalker->m_nCurrentEntry, 2);
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapEntry, EnteringEntryZeroSavesTheReturnAndSelects) {
  scenario::Game game;
  StartOnEntranceOne(game);
  g_lpMap->m_strSlotPath = g_lpMenu->Slots().WorkingBasePath(1);
  g_lpMenu->ResetSlot(g_lpMap->m_strSlotPath);
  const auto saved = std::filesystem::file_size(g_lpMap->m_strSlotPath);
  g_lpMap->m_nCurrentEntry = 3;  // as on a map level of entry 3 with a way back to the main map
  g_lpWalker->m_nChosenEntry = 0;
  g_lpWalker->m_fEnterRequest = 1;
  game.Run(2);
  EXPECT_EQ(game.Read().level, "MAPMAIN");
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
  EXPECT_EQ(g_lpMap->m_nPreviousEntry, 3);
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, 1);
  EXPECT_EQ(g_lpWalker->m_fEnterRequest, 0);
  EXPECT_GT(std::filesystem::file_size(g_lpMap->m_strSlotPath), saved) << "the main map's return is saved";
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
