// A record number of 0 offered to a creature manager's builder is reported with the table
// its builder has always named, and builds nothing: the bat's and the rope flame's name
// the snake's table.
#include <gtest/gtest.h>

#include <string>

#include "../record_builder.h"
#include "base/globals.h"
#include "base/object_manager.h"
#include "creatures/bat_manager.h"
#include "creatures/fire_rope_manager.h"
#include "creatures/gull_manager.h"
#include "scenario.h"

namespace {

struct Row {
  const char* level;
  const char* type;
  CObjectManager* (*manager)();
  int beyond;  // pixels beyond the view's right edge: inside the manager's build band
  const char* table;
};

TEST(ZeroRecord, EachManagerNamesItsTable) {
  const Row rows[] = {
      {"PLBAT01", "Bat1", [] { return static_cast<CObjectManager*>(g_lpBatManager); }, 40, "SnakeManager"},
      {"POFT01", "FireRope", [] { return static_cast<CObjectManager*>(g_lpFireRopeManager); }, 5, "SnakeManager"},
      {"LACA01", "Gull", [] { return static_cast<CObjectManager*>(g_lpGullManager); }, 40, "GullManager"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    scenario::Game game;
    ASSERT_TRUE(game.Start(row.level));
    CObjectManager* manager = row.manager();
    ASSERT_NE(manager, nullptr);
    // A copy of its first record, where the manager builds it.
    Lobject record = record_builder::CopyOf(row.type);
    record.x = static_cast<int>(game.Read().cameraX) + 320 + row.beyond;
    record.y = static_cast<int>(game.Read().cameraY) + 100;
    record.type |= Lobject::type_active;
    const int before = manager->DisplayCounter();
    record_builder::Build(*manager, record, 0);
    EXPECT_EQ(CObjectManager::FaultCount(std::string("uwaga zerowy element w tablicy ") + row.table), 1);
    EXPECT_TRUE(record.is_active());
    EXPECT_EQ(manager->DisplayCounter(), before);
    EXPECT_EQ(game.Close(), 0);
  }
}

}  // namespace
