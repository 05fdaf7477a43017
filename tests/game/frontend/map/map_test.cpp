// The overworld map in the running game: its entries, its kept map levels, locked
// entrances, paths opening frame by frame, the taken-objects list, and the tables that
// never overrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/save_slot_names.h"
#include "korvel_Ini.h"
#include "map_test_support.h"
#include "scenario.h"
#include "test_support.h"
#include "vidrane/level.h"

namespace {

using map_test::FindAt;
using map_test::FindEntrance;
using map_test::LogWatch;
using map_test::Piece;

TEST(Map, ReadsTheEntriesAndKeepsTheMapLevels) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  ASSERT_NE(g_lpMap, nullptr);
  const CMap& map = *g_lpMap;
  EXPECT_GE(map.nSuma, 12);
  EXPECT_EQ(map.LevelNumber(0), 30);
  EXPECT_EQ(map.LevelName(0), "MAPMAIN");
  EXPECT_EQ(map.LevelNumber(1), 1);
  EXPECT_EQ(map.LevelName(1), "LA01");
  // The main map is kept and is the level shown; a level without "Map" is not kept.
  ASSERT_NE(map.MapLevel(0), nullptr);
  EXPECT_EQ(map.MapLevel(0), g_lpLevel);
  EXPECT_EQ(map.MapLevel(1), nullptr);
  // The final entry, the dragon's, has its entrance owner.
  EXPECT_EQ(map.LevelName(11), "TRBR02");
  ASSERT_NE(map.Entrance(11), nullptr);
  EXPECT_EQ(map.Entrance(11)->GetIndex(), 11);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Map, ALevelStartedByNameHasTheNumberTheLevelListGivesIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  CMap& map = *g_lpMap;
  // Its exits are looked up under that number in the level graph.
  EXPECT_EQ(map.LevelNumber(map.EntryOf("LACH01")), 17);
  EXPECT_EQ(map.LevelNumber(map.EntryOf("BADBATS")), 0);  // a fixture on no list
  EXPECT_EQ(map.LevelNumber(map.EntryOf("LACH01")), 17);  // the name found again
  EXPECT_EQ(game.Close(), 0);
}

TEST(Map, LockedEntrancesStayHiddenWhileAPathOpensFrameByFrame) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  Level& level = *g_lpLevel;
  const int final = FindEntrance(level, 11);
  const int second = FindEntrance(level, 2);
  const int third = FindEntrance(level, 3);
  const int path = FindAt(level, "PathOpenLower", 160, 105);  // entrance 1 to 2
  ASSERT_TRUE(final && second && third && path);
  EXPECT_FALSE(level[FindEntrance(level, 1)].is_hidden());
  EXPECT_TRUE(level[second].is_hidden());
  // The start already ran a tick: the path began to open. One frame every 2 ticks.
  std::vector<int> frames;
  for (int t = 0; t < 20; ++t) {
    frames.push_back(level[path].frame);
    game.Run(1);
  }
  EXPECT_FALSE(level[path].is_hidden());
  const int last = level.sprites.soper(level[path].sprite).phases - 1;
  ASSERT_EQ(last, 7);
  for (std::size_t t = 1; t < frames.size(); ++t) {
    EXPECT_GE(frames[t], frames[t - 1]) << t;
    EXPECT_LE(frames[t], frames[t - 1] + 1) << t;
  }
  EXPECT_EQ(frames.back(), last);
  EXPECT_GE(std::count(frames.begin(), frames.end(), 3), 2);  // each frame holds for 2 ticks
  game.Run(40);
  // Open: the entrance at its far end shows; a locked entrance no opened path reaches
  // stays hidden, and so does the final one (its path opens only from the entrance before it).
  EXPECT_FALSE(level[second].is_hidden());
  EXPECT_TRUE(level[third].is_hidden());
  EXPECT_TRUE(level[final].is_hidden());
  EXPECT_TRUE(level[FindAt(level, "PathOpenUpper", 200, 80)].is_hidden());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Map, TablesStopAtTheirCapacityAndReportWhatTheyLeaveOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  CMap& map = *g_lpMap;
  {
    // An entrance whose frame names no entry is reported and not built.
    LogWatch log;
    auto level = map_test::MakeLevel({{"Entrance", 100, 100, map.nSuma, 2}});
    ASSERT_TRUE(level);
    map_test::LookThroughMap(*level);
    EXPECT_TRUE(log.Has("Jakis pajac"));
    EXPECT_EQ(map.nEntrancesToVisit, 0);
  }
  {
    // Eleven open entrances beside closed paths: ten are queued, the eleventh is reported.
    LogWatch log;
    std::vector<Piece> pieces;
    for (int i = 0; i < 11; ++i) pieces.push_back({"PathOpenLower", 20 + 25 * i, 60, 0, 1, 2});
    for (int i = 0; i < 11; ++i) pieces.push_back({"Entrance", 20 + 25 * i, 60, i, 2});
    auto level = map_test::MakeLevel(pieces);
    ASSERT_TRUE(level);
    map_test::LookThroughMap(*level);
    EXPECT_EQ(map.nEntrancesToVisit, 10);
    EXPECT_TRUE(log.Has("przekroczyla dopuszczalny zakres (10)"));
    // A second look queues nothing twice.
    level->look_at(0, 0, 320, 200, "123456789", 0, 0);
    EXPECT_EQ(map.nEntrancesToVisit, 10);
    map.UpdatePaths(0);
    EXPECT_EQ(map.nEntrancesToVisit, 0);
  }
  {
    // 101 paths in view: the table holds 100, the 101st is reported and left out.
    LogWatch log;
    std::vector<Piece> pieces;
    for (int i = 0; i < 101; ++i) pieces.push_back({"PathOpenAll", 10 + 20 * (i % 13), 10 + 22 * (i / 13), 0, 1, 3});
    auto level = map_test::MakeLevel(pieces);
    ASSERT_TRUE(level);
    map_test::LookThroughMap(*level);
    EXPECT_EQ(map.nPathAmount, 100);
    EXPECT_TRUE(log.Has("Ilosc sciezek na levelu przekroczyla dopuszczalny zakres (100)"));
    EXPECT_EQ(map.Path(99)->nX, 10 + 20 * (99 % 13));
  }
  {
    // A level name that does not fit the 30-byte name buffer gives its entry no level.
    LogWatch log;
    const std::string ini =
        "[Mapa.Lista]\n0=30\n1=1\n2=2\n[Levels.List]\n30=MAPMAIN\n1=LA01\n2=" + std::string(30, 'L') + "\n";
    ASSERT_TRUE(map.m_lpIni->OpenFromMemory("Mapa.ini", ini.data(), static_cast<DWORD>(ini.size())));
    map.ReadEntries();
    EXPECT_EQ(map.nSuma, 3);
    EXPECT_EQ(map.LevelName(1), "LA01");
    EXPECT_TRUE(map.MapList[2].empty());
    EXPECT_EQ(map.LevelName(2), "MAPMAIN");
    EXPECT_TRUE(log.Has("30 characters long"));
  }
  EXPECT_EQ(game.Close(), 0);
}

std::string Record(int level, int object, int value) {
  std::string bytes;
  for (int v : {level, object, value})
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * b)) & 0xff));
  return bytes;
}

TEST(Map, TakenObjectsComeFromTheSlotsDPartAndGoBackToIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("MAPMAIN"));
  CMap& map = *g_lpMap;
  testing_support::TempDir dir;
  map.m_strSlotPath = dir.File(frontend::SlotPartName(1, frontend::SlotPart::Base));
  const std::string dPart = frontend::SlotPartPath(map.m_strSlotPath, frontend::SlotPart::Deleted);
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    const char* logged;
  };
  std::string many;
  for (int i = 1; i <= 1001; ++i) many += Record(1, i, 0);
  const Case cases[] = {
      {"three and the end record", Record(1, 5, 0) + Record(2, 7, 1) + Record(3, 9, 0) + Record(0, 0, 0), 3, nullptr},
      {"three without the end record, a cut one after", Record(1, 5, 0) + Record(2, 7, 1) + Record(3, 9, 0) + "\x01\x02",
       3, nullptr},
      {"more than the list holds", many, 1000, "more than 1000 records"},
  };
  for (const Case& c : cases) {
    LogWatch log;
    testing_support::WriteFile(dPart, c.bytes);
    map.Reset();
    EXPECT_EQ(map.DeletedCount(), c.count) << c.what;
    EXPECT_EQ(map.Deleted(map.DeletedCount()).nLevel, 0) << c.what;
    if (c.logged) {
      EXPECT_TRUE(log.Has(c.logged)) << c.what;
    }
    // The kept main map was reloaded in place: the level shown is still valid.
    EXPECT_EQ(map.MapLevel(0), g_lpLevel);
  }
  // A taken object: once in the list and in the D part, with the end record after it.
  testing_support::WriteFile(dPart, Record(1, 5, 0) + Record(0, 0, 0));
  map.Reset();
  EXPECT_TRUE(map.RememberDeletedObject(4, 12, 1));
  EXPECT_TRUE(map.RememberDeletedObject(4, 12, 1));
  EXPECT_EQ(map.DeletedCount(), 2);
  EXPECT_EQ(testing_support::ReadFile(dPart), Record(1, 5, 0) + Record(4, 12, 1) + Record(0, 0, 0));
  map.m_strSlotPath.clear();
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
