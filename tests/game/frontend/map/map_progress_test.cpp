// The map's progress in a save slot: what finishing a level, a boss and the final entry
// change and write, the one level save that leaving through the menu swallows, and the
// load of a slot that replays the records to the same map state, also from a damaged file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/map_records.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_slot_names.h"
#include "frontend/save_slot_parts.h"
#include "hero/kezo.h"
#include "map_test_support.h"
#include "platform/files.h"
#include "scenario.h"
#include "shell/slide_show.h"
#include "test_support.h"
#include "vidrane/level.h"

namespace {

using map_test::FindEntrance;

std::string Part(frontend::SlotPart part) {
  std::string bytes;
  frontend::ReadWholeFile(frontend::SlotPartPath(g_lpMap->m_strSlotPath, part), bytes);
  return bytes;
}

std::size_t LevelRecordSize() {
  std::size_t items = 0;
  for (int i = 0; i < frontend::kRecordEntrances; ++i) items += g_lpMap->Entrance(i) ? 8 : 1;
  return 1 + 2 + items + 4 + 1;
}

// The main map shown, slot 1 fresh and in play.
void StartOnTheMap(scenario::Game& game) {
  ASSERT_TRUE(game.Start("MAPMAIN"));
  game.Run(2);
  g_lpMap->m_strSlotPath = g_lpMenu->Slots().WorkingBasePath(1);
  g_lpMenu->ResetSlot(g_lpMap->m_strSlotPath);
  g_lpMap->fSaveProgress = 1;
}

// A return to the map from the level of entry, as the level flow makes it.
void FinishLevel(int entry, int found, int total, int boss = 0) {
  g_lpMap->m_nPreviousEntry = entry;
  g_lpMap->m_nCurrentEntry = 0;
  g_nSecretsFound = found;
  g_nSecretsTotal = total;
  fBossDefeated = boss;
  g_lpMap->SaveProgress(0, 0);
  if (boss) g_lpMap->SaveProgress(1, 0);
}

// What the main map shows of its entrances and paths.
struct Look {
  std::uint16_t frame, view, status, type;
  bool operator==(const Look&) const = default;
};
std::vector<Look> MainMapLooks() {
  std::vector<Look> looks;
  Level& level = *g_lpMap->MapLevel(0);
  for (int n = 1; n < level.size; ++n) looks.push_back({level[n].frame, level[n].view, level[n].status, level[n].type});
  return looks;
}

TEST(MapProgress, FinishingALevelCountsItOnceAndKeepsTheBestSecrets) {
  scenario::Game game;
  StartOnTheMap(game);
  Level& main = *g_lpMap->MapLevel(0);
  const int entrance = FindEntrance(main, 1);
  ASSERT_GT(entrance, 0);
  g_lpKezo->SetPersistentState(0x05020201u);
  const std::uint32_t hero = g_lpKezo->GetPersistentState();
  FinishLevel(1, 3, 4);
  std::string base = Part(frontend::SlotPart::Base);
  ASSERT_EQ(base.size(), frontend::kBaseHeaderSize + LevelRecordSize());
  EXPECT_EQ(base[1], 1);                    // first time
  EXPECT_EQ(base[0], 1 + 3);                // plus 4 x 3/4
  EXPECT_EQ(static_cast<unsigned char>(base[6]), frontend::kLevelRecord);
  EXPECT_EQ(base[7], 1);                    // previous entry, then the last
  EXPECT_EQ(base[8], 0);
  EXPECT_EQ(base.substr(2, 4), std::string({static_cast<char>(hero >> 24), static_cast<char>(hero >> 16),
                                            static_cast<char>(hero >> 8), static_cast<char>(hero)}));
  EXPECT_EQ(base.back(), 0);                // no boss
  EXPECT_TRUE(main[entrance].status & 0x20);
  EXPECT_FALSE(main[entrance].is_hidden());
  std::string secrets = Part(frontend::SlotPart::State);
  ASSERT_EQ(secrets.size(), 200u);
  EXPECT_EQ(secrets[2], 3);
  EXPECT_EQ(secrets[3], 4);
  // Again with fewer secrets: no second first time, the best score stays, a record more.
  FinishLevel(1, 1, 4);
  base = Part(frontend::SlotPart::Base);
  EXPECT_EQ(base.size(), frontend::kBaseHeaderSize + 2 * LevelRecordSize());
  EXPECT_EQ(base[1], 1);
  EXPECT_EQ(base[0], 4);
  EXPECT_EQ(Part(frontend::SlotPart::State)[2], 3);
  // The slot file is packed after each save.
  EXPECT_TRUE(plat::FileExists(plat::NativePath(g_lpMenu->Slots().SlotPath(1))));
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapProgress, ABossLevelScoresFullAndSendsTheHeroToTheMainMap) {
  scenario::Game game;
  StartOnTheMap(game);
  g_lpWalker->m_fSelectionMode = 0;
  FinishLevel(1, 0, 0, 1);
  const std::string base = Part(frontend::SlotPart::Base);
  const std::size_t level = LevelRecordSize();
  ASSERT_EQ(base.size(), frontend::kBaseHeaderSize + level + level - 1);
  EXPECT_EQ(base[frontend::kBaseHeaderSize + level - 1], 1);  // the level record's boss byte
  EXPECT_EQ(static_cast<unsigned char>(base[frontend::kBaseHeaderSize + level]), frontend::kMainMapRecord);
  const std::string secrets = Part(frontend::SlotPart::State);
  EXPECT_EQ(static_cast<unsigned char>(secrets[2]), 155);
  EXPECT_EQ(static_cast<unsigned char>(secrets[3]), 155);
  EXPECT_EQ(base[0], 1 + 4);  // one finished, a full score
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, 1);
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
  EXPECT_EQ(fBossDefeated, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapProgress, TheFinalEntryWritesNothing) {
  scenario::Game game;
  StartOnTheMap(game);
  g_lpMap->m_nCurrentEntry = 11;
  fBossDefeated = 0;
  g_lpWalker->m_fSelectionMode = 0;
  g_lpMap->SaveProgress(1, 1);
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, 1);
  EXPECT_EQ(Slides().outroRequest, 0);
  fBossDefeated = 1;
  g_lpMap->SaveProgress(0, 1);
  EXPECT_EQ(Slides().outroRequest, 1);
  EXPECT_EQ(g_fIntro, 1);
  EXPECT_EQ(Part(frontend::SlotPart::Base).size(), frontend::kBaseHeaderSize);
  fBossDefeated = Slides().outroRequest = g_fIntro = 0;
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapProgress, ALevelLeftThroughTheMenuCountsForNothingOnce) {
  scenario::Game game;
  StartOnTheMap(game);
  g_lpMap->fSaveProgress = 0;
  FinishLevel(1, 2, 2);
  EXPECT_EQ(Part(frontend::SlotPart::Base).size(), frontend::kBaseHeaderSize);
  EXPECT_EQ(Part(frontend::SlotPart::State)[3], 0);
  EXPECT_EQ(g_lpMap->fSaveProgress, 1);
  FinishLevel(1, 2, 2);
  EXPECT_EQ(Part(frontend::SlotPart::Base).size(), frontend::kBaseHeaderSize + LevelRecordSize());
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapProgress, LoadingTheSlotGivesTheStateTheSavesLeft) {
  scenario::Game game;
  StartOnTheMap(game);
  g_lpKezo->SetPersistentState(0x07020100u);
  const std::uint32_t hero = g_lpKezo->GetPersistentState();
  FinishLevel(1, 1, 2);
  g_lpMap->m_nPreviousEntry = 1;  // and back on the main map by entrance 0
  g_lpMap->m_nCurrentEntry = 0;
  g_lpMap->SaveProgress(1, 0);
  game.Run(40);
  const std::vector<Look> saved = MainMapLooks();
  const auto secrets = g_lpMap->m_anSecrets;
  g_lpKezo->SetPersistentState(0);
  EXPECT_EQ(g_lpMenu->LoadGame(g_lpPlatformMap, g_lpActorMap), 1000000);
  EXPECT_EQ(g_lpKezo->GetPersistentState(), hero);
  EXPECT_EQ(g_lpMap->m_anSecrets, secrets);
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
  EXPECT_EQ(g_lpMap->m_nPreviousEntry, 1);
  EXPECT_EQ(g_lpWalker->m_fSelectionMode, 1);
  EXPECT_EQ(g_lpMap->m_fLevelDone, 1);
  game.Run(40);
  EXPECT_EQ(MainMapLooks(), saved);
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapProgress, AFreshSlotLoadsOntoTheMainMap) {
  scenario::Game game;
  StartOnTheMap(game);
  EXPECT_EQ(g_lpMenu->LoadGame(g_lpPlatformMap, g_lpActorMap), 1000000);
  EXPECT_EQ(g_lpMap->m_nCurrentEntry, 0);
  EXPECT_EQ(g_lpMap->m_nPreviousEntry, 0);
  EXPECT_EQ(g_lpLevel, g_lpMap->MapLevel(0));
  EXPECT_EQ(g_lpWalker->m_fEnterRequest, 0);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(game.Close(), 0);
}

TEST(MapProgress, ADamagedSlotLoadsWithoutCrashOrChangesOutsideItsTables) {
  scenario::Game game;
  StartOnTheMap(game);
  game.Run(40);
  // A fresh load first: the state that the damaged records must leave alone.
  g_lpMenu->LoadGame(g_lpPlatformMap, g_lpActorMap);
  game.Run(40);
  const std::vector<Look> fresh = MainMapLooks();
  // Unknown kind bytes, a record with entries the map does not have, one whose items
  // call every entrance absent or name objects far past the level's end, and a record
  // cut short.
  std::string base(frontend::kBaseHeaderSize, '\0');
  base += std::string("\x01\xff\x7c", 3);
  std::string bad = frontend::EncodeRecord(frontend::kLevelRecord, 200, 250, *g_lpMap, 9999, 9999, 1);
  base += bad;
  std::string absent(1, static_cast<char>(frontend::kMainMapRecord));
  absent += std::string("\x01\x00", 2) + std::string(frontend::kRecordEntrances, '\x7f') + std::string(4, '\0');
  base += absent;
  std::string far(1, static_cast<char>(frontend::kLevelRecord));
  far += std::string("\x05\x06", 2);
  for (int i = 0; i < frontend::kRecordEntrances; ++i) far += std::string("\x01\xff\xf0\x00\x10\x00\x10\x00", 8);
  far += std::string("\x00\x10\x00\x10\x00", 5);
  base += far;
  base += bad.substr(0, 40);
  ASSERT_TRUE(frontend::WritePartFile(g_lpMap->m_strSlotPath, base));
  std::string shortState(7, '\x09');
  ASSERT_TRUE(frontend::WritePartFile(frontend::SlotPartPath(g_lpMap->m_strSlotPath, frontend::SlotPart::State),
                                      shortState));
  CLevelEntrance* owners[CMap::kMaxEntries];
  for (int i = 0; i < CMap::kMaxEntries; ++i) owners[i] = g_lpMap->Entrance(i);
  const Level* levelBefore = g_lpMap->MapLevel(0);
  const int sizeBefore = levelBefore->size;
  EXPECT_EQ(g_lpMenu->LoadGame(g_lpPlatformMap, g_lpActorMap), 1000000);
  for (int i = 0; i < CMap::kMaxEntries; ++i) EXPECT_EQ(g_lpMap->Entrance(i), owners[i]) << i;
  EXPECT_EQ(g_lpMap->MapLevel(0), levelBefore);
  EXPECT_EQ(levelBefore->size, sizeBefore);
  EXPECT_LT(g_lpMap->m_nCurrentEntry, g_lpMap->nSuma);
  // The part's three whole pairs, the rest zero.
  EXPECT_EQ(g_lpMap->m_anSecrets[2][0], 9);
  EXPECT_EQ(g_lpMap->m_anSecrets[2][1], 9);
  EXPECT_EQ(g_lpMap->m_anSecrets[3][0], 0);
  game.Run(40);
  // The only record with known entries named objects that do not exist: no object moved.
  const std::vector<Look> after = MainMapLooks();
  ASSERT_EQ(after.size(), fresh.size());
  for (std::size_t n = 0; n < after.size(); ++n) {
    EXPECT_EQ(after[n].frame, fresh[n].frame) << n;
    EXPECT_EQ(after[n].status, fresh[n].status) << n;
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
