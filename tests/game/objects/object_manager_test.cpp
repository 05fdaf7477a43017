// The managers' protocol: four passes over every manager on each level load, the index map,
// the builder's checks, the display counter and the label tables.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "creatures/snake_manager.h"

namespace {

TEST(ObjectManagers, EveryManagerIsPreparedForTheLevelAndMapsItsRecords) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LALO01"));
  // Holds for managers with no record in this level too, so preparing only those in use would fail
  // here.
  for (CObjectManager* manager : CObjectManager::Managers()) EXPECT_EQ(manager->lpLevel, g_lpLevel) << manager->Name();
  const std::vector<int> snakes = level_play::RecordsOf("Snake");
  ASSERT_EQ(snakes.size(), 2u);
  EXPECT_EQ(g_lpSnakeManager->InstanceCount(), 2);
  // Instances are numbered from 0 in the order of their records in the level.
  EXPECT_EQ(g_lpSnakeManager->IndexOf(snakes[0]), 0);
  EXPECT_EQ(g_lpSnakeManager->IndexOf(snakes[1]), 1);
  // -10 answers for a record that maps to no snake, and for 0 and size, which lie just outside the
  // usable records 1 to size - 1.
  EXPECT_EQ(g_lpSnakeManager->IndexOf(1), -10);
  EXPECT_EQ(g_lpSnakeManager->IndexOf(0), -10);
  EXPECT_EQ(g_lpSnakeManager->IndexOf(g_lpLevel->size), -10);
  EXPECT_EQ(g_lpSnakeManager->Record(0), nullptr);
  EXPECT_EQ(g_lpSnakeManager->Record(g_lpLevel->size), nullptr);
  EXPECT_NE(g_lpSnakeManager->Record(snakes[0]), nullptr);
  // A level without snakes: no instances, nothing loaded.
  ASSERT_TRUE(game.Close() == 0);
  ASSERT_TRUE(game.Start("LA01"));
  // The two snakes of LALO01 must not carry over into this level.
  EXPECT_EQ(g_lpSnakeManager->InstanceCount(), 0);
  EXPECT_EQ(g_lpSnakeManager->Instance(0), nullptr);
  EXPECT_EQ(game.Close(), 0);
}

TEST(ObjectManagers, TheDisplayCounterWrapsAt250AndABuilderOfRecordZeroPlacesNothing) {
  // The using-declarations make both members callable from the test body.
  struct Probe : CObjectManager {
    Probe() : CObjectManager(nullptr, "Probe") {}
    using CObjectManager::BuildIndex;
    using CObjectManager::TakeDisplayPriority;
  } probe;
  probe.Init();
  EXPECT_EQ(probe.TakeDisplayPriority(1000), 1000);
  // The call above was the first; these 249 are calls 2 to 250, their results unchecked.
  for (int i = 1; i < 250; ++i) probe.TakeDisplayPriority(1000);
  EXPECT_EQ(probe.TakeDisplayPriority(1000), 1000);  // the 251st as the first
  // The builder refuses with -1, not with the -10 of IndexOf.
  EXPECT_EQ(probe.BuildIndex(0), -1);
  EXPECT_EQ(probe.BuildIndex(5), -1);  // no level scanned: no instance
}

TEST(ObjectManagers, DeleteAllHashEntriesEmptiesATableThatStaysUsable) {
  qelCHash<const char*, int> table;
  EXPECT_EQ(DeleteAllHashEntries(table.GetTable()), 0);
  for (const char* key : {"a", "bb", "ccc", "dddd"}) table.Set(key, 7);
  // The result is 0 with four entries as with none, so it is no count of deletions; Size shows the
  // emptying.
  EXPECT_EQ(DeleteAllHashEntries(table.GetTable()), 0);
  EXPECT_EQ(table.Size(), 0u);
  table.Set("again", 1);
  EXPECT_EQ(table.Get("again"), 1);
}

TEST(ObjectManagers, AMissingSoundLabelPlaysNothingAndIsReportedOnce) {
  // Fault counts are static and outlive a test, so they are cleared before counting.
  CObjectManager::ForgetReports();
  CSoundLabels sounds;
  EXPECT_EQ(sounds.Play("SnakeSndNever", 0, 0, 0), 0);
  EXPECT_EQ(sounds.Play("SnakeSndNever", 0, 0, 0), 0);
  // Both plays count under the one message text, hence 2.
  EXPECT_EQ(CObjectManager::FaultCount("UWAGA! sound label SnakeSndNever was never loaded: nothing played"), 2);
}

}  // namespace
