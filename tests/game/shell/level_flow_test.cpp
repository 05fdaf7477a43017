// The level flow in the real game: a level's exit leads through the level graph to the
// next level and from its exit back to the map; objects are built as the view reaches
// them; taken objects are kept in the save slot's deleted-objects part and stay taken;
// bad graph values, a missing level name and a short reserve are reported and played on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../level_play.h"
#include "base/globals.h"
#include "frontend/map.h"
#include "korvel_Ini.h"
#include "objects/end_of_level.h"
#include "objects/level_objects.h"
#include "scenario.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell_test_support.h"
#include "test_support.h"

namespace {

// Walks the hero to an exit marker of the level and lets it touch the marker.
void ReachExit(scenario::Game& game, int markerX) {
  level_play::MoveHero(game, markerX - 40, 440, 120);
  game.Run(1);
  CTheGame* owner = level_play::ActorAt(markerX, 420);
  ASSERT_NE(owner, nullptr) << markerX;
  ASSERT_EQ(owner->GetFlags(), kKindEndOfLevel);
  static_cast<CEndOfLevel*>(owner)->Reached();
}

std::string Record(int level, int object, int value) {
  std::string bytes;
  for (int v : {level, object, value})
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * b)) & 0xff));
  return bytes;
}

TEST(LevelFlow, ExitsLeadThroughTheGraphToTheNextLevelAndBackToTheMap) {
  testing_support::TempDir slot;
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  ASSERT_EQ(g_nLevel, 1);
  g_lpMap->m_strSlotPath = slot.File("~DF12121.TMP_");
  testing_support::WriteFile(slot.File("~DF12121D.TMP_"), std::string(12, '\0'));
  // The exit marker at the far end is built only once the view comes near it.
  game.Run(1);
  EXPECT_EQ(level_play::ActorAt(1544, 420), nullptr);
  // The teleport's plain markers were turned into its own markers.
  for (int n : level_play::RecordsOf("Teleport_marker")) EXPECT_TRUE(g_lpLevel->objects[n].is_hidden()) << n;
  EXPECT_EQ(level_play::RecordsOf("Teleport_marker").size(), 2u);
  EXPECT_TRUE(level_play::RecordsOf("marker").empty());

  ReachExit(game, 1544);
  game.Run(1);  // the exit: 1:0:1 = 4:0
  EXPECT_EQ(fLevelNext, 1);
  EXPECT_EQ(g_nLevel, 4);
  game.Run(1);  // the switch
  scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Game);
  EXPECT_EQ(s.level, "LA02");
  EXPECT_EQ(fLevelNext, 0);
  EXPECT_EQ(s.heroX, 64);  // entrance 0
  EXPECT_EQ(g_nSecretsTotal, 0);  // reached through an exit
  const std::vector<int> coins = level_play::RecordsOf("PowerUpCoin");
  ASSERT_EQ(coins.size(), 20u);  // the chest's coins from the reserve

  // Two coins taken for good (the first twice): one record each before the closing one.
  CKezoApp::RememberDeletedObject(coins[0], 0);
  CKezoApp::RememberDeletedObject(coins[1], 0);
  CKezoApp::RememberDeletedObject(coins[0], 0);
  EXPECT_EQ(testing_support::ReadFile(slot.File("~DF12121D.TMP_")),
            Record(4, coins[0], 0) + Record(4, coins[1], 0) + Record(0, 0, 0));
  EXPECT_EQ(g_lpMap->DeletedCount(), 2);

  ReachExit(game, 900);
  game.Run(2);  // 4:0:1 = 0:0: the return, then the map
  s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Map);
  EXPECT_EQ(s.level, "MAPMAIN");

  // Back into the first level from the map and through its exit again: the taken coins
  // stay taken, the others come back with the same numbers.
  g_lpMap->m_nCurrentEntry = 1;
  fLevelNext = 1;
  game.Run(1);
  ASSERT_EQ(game.Read().level, "LA01");
  ReachExit(game, 1544);
  game.Run(2);
  ASSERT_EQ(game.Read().level, "LA02");
  // The game's copy taken at the load (element k is record k + 1): a built coin's record
  // is the coin object's from then on.
  const Lobject* saved = CTheGame::tabLevelObjects.GetData();
  ASSERT_NE(saved, nullptr);
  EXPECT_FALSE(saved[coins[0] - 1].is_active());
  EXPECT_TRUE(saved[coins[0] - 1].is_hidden());
  EXPECT_FALSE(saved[coins[1] - 1].is_active());
  EXPECT_TRUE(saved[coins[2] - 1].is_active());
  EXPECT_EQ(saved[coins[2] - 1].y, 448 - 10 - 17);  // the coins stand where they stood
  EXPECT_EQ(game.Close(), 0);
}

TEST(LevelFlow, BadGraphValuesAreReportedAndTheGameGoesOn) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  const char graph[] =
      "[Levels.List]\n1=LA01\n4=LA02\n30=MAPMAIN\n"
      "[Levels.Describe]\n1:0:1=12\n1:0:2=123456789:1\n1:0:3=4:123456789\n1:0:4=4:7\n1:0:5=9:0\n";
  ASSERT_TRUE(g_lpMap->m_lpIni->OpenFromMemory("Mapa.ini", graph, static_cast<DWORD>(std::strlen(graph))));
  Level* const level = g_lpLevel;
  struct Case {
    int level, steps;
    const char* logged;
  } const cases[] = {{1, 1, "Zle okreslone wyjscie z 1:0:1"},
                     {1, 2, "Zle okreslone wyjscie z 1:0:2"},
                     {1, 3, "Zle okreslone wyjscie z 1:0:3"},
                     {1, 9, "nie określono wyjścia 1:0:9"},
                     {123456, 1234, "Zle okreslone wyjscie z 123456:0:1234"}};
  for (const Case& c : cases) {
    g_nLevel = c.level;
    g_fLevelChangeRequest = 1;
    g_nExitStartFrame = 0;
    g_nExitSteps = c.steps;
    game.Run(2);
    EXPECT_EQ(g_fLevelChangeRequest, 0) << c.logged;
    EXPECT_EQ(fLevelNext, 0) << c.logged;
    EXPECT_EQ(g_fGoToMap, 0) << c.logged;
    EXPECT_EQ(g_lpLevel, level) << c.logged;
    EXPECT_TRUE(shelltest::LogContains(c.logged)) << c.logged;
  }
  // A wanted entrance the level lacks: entrance 0, loaded once.
  g_nLevel = 1;
  g_fLevelChangeRequest = 1;
  g_nExitSteps = 4;
  game.Run(2);
  ASSERT_EQ(game.Read().level, "LA02");
  Level* const second = g_lpLevel;
  game.Run(3);
  EXPECT_EQ(g_lpLevel, second);
  EXPECT_EQ(game.Read().heroX, 64);
  EXPECT_TRUE(shelltest::LogContains("nie zdefiniowano w levelu 4 wejścia o numerze 7"));
  // A level the list does not name: reported, and the game goes back to the map.
  g_nLevel = 1;
  g_fLevelChangeRequest = 1;
  g_nExitSteps = 5;
  game.Run(2);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_TRUE(shelltest::LogContains("names no level 9"));
  EXPECT_EQ(game.Close(), 0);
}

TEST(LevelFlow, AShortReserveLeavesTheChestEmpty) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADOBJECTS"));
  const std::vector<int> chests = level_play::RecordsOf("Chest");
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_EQ(g_lpLevel->objects[chests[0]].link, 0);
  EXPECT_TRUE(level_play::RecordsOf("PowerUpCoin").size() == 1u);  // the placed coin only
  EXPECT_EQ(g_nPreparedObjects, 0);
  EXPECT_TRUE(shelltest::LogContains("za mało obiektów zarezerwowanych na levely (BADOBJECTS: 4 reserved, 0 in use, 10"));
  game.Run(5);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  EXPECT_EQ(game.Close(), 0);
}

TEST(LevelFlow, AFullListOrAPartThatCannotBeOpenedKeepsWhatItHas) {
  testing_support::TempDir slot;
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // No such folder: the part cannot be opened; the record is kept for this run.
  g_lpMap->m_strSlotPath = slot.File("missing/~DF12121.TMP_");
  CKezoApp::RememberDeletedObject(5, 1);
  EXPECT_EQ(g_lpMap->DeletedCount(), 1);
  EXPECT_TRUE(shelltest::LogContains("is kept for this run only"));
  // A full list refuses and keeps its closing zero record.
  for (int i = 0; i < CMap::kMaxDeletedObjects; ++i) g_lpMap->m_arrayDeletedObjElements[static_cast<std::size_t>(i)] = {99, i + 1, 0};
  g_lpMap->m_nDeletedObjCount = CMap::kMaxDeletedObjects;
  CKezoApp::RememberDeletedObject(6, 0);
  EXPECT_EQ(g_lpMap->DeletedCount(), CMap::kMaxDeletedObjects);
  const DeletedObjElement& closing = g_lpMap->Deleted(CMap::kMaxDeletedObjects);
  EXPECT_EQ(closing.nLevel, 0);
  EXPECT_EQ(closing.nObject, 0);
  EXPECT_TRUE(shelltest::LogContains("the list of taken objects is full"));
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
