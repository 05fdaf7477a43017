// Keys and doors: a key falls, bounces and rebounds from walls; the hero carrying it opens
// a wall door, after which the key is gone for good; an unused key left out of view goes
// back to its place; a passage door carries the hero to its linked place.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "carry_test_support.h"
#include "../map_probe.h"
#include "objects/door.h"
#include "objects/key.h"

namespace {

using carry_test::WaitFor;

struct Doors {
  int wall = 0, passage = 0;
};

Doors DoorRecords() {
  const std::vector<int> doors = level_play::RecordsOf("Door");
  EXPECT_EQ(doors.size(), 2u);
  return doors.size() == 2 ? Doors{doors[0], doors[1]} : Doors{};
}

TEST(Keys, AKeyFallsBouncesOnceAndRestsOnTheGround) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Key").at(0);
  CKey* key = WaitFor<CKey>(game, record);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->GetFlags(), kKindCarriedItem);
  // Placed: its record leaves the level and the restart copy.
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_FALSE(CTheGame::tabLevelObjects[record - 1].is_active());
  double impact = 0.0, rise = 0.0;
  for (int i = 0; i < 120; ++i) {
    const double before = key->vy;
    game.Run(1);
    if (key->dBounce > 0.0 && impact == 0.0) impact = before;
    if (impact != 0.0 && rise == 0.0 && key->vy > 0.0) rise = key->vy;
  }
  ASSERT_LT(impact, -1.1);
  EXPECT_GT(rise, 0.0);          // it rose again once it touched the ground
  EXPECT_NEAR(key->y, 448.0, 4.0);
  EXPECT_EQ(key->vx, 0.0);
  EXPECT_EQ(key->dBounce, 0.0);  // the bounces died out
  level_play::MapProbe look(static_cast<int>(key->x), static_cast<int>(key->y) - 3);
  look.Enter(level_play::MapProbe::kAfterTheHero);
  game.Run(1);
  EXPECT_EQ(look.actor, key);
  test_frames::SaveNextTick(game, "key_and_doors");
  // Thrown against the level's left wall it comes back at two thirds, facing the wall.
  key->x = 40.0;
  key->y = 440.0;
  key->vx = -6.0;
  key->vy = 0.0;
  double back = 0.0;
  for (int i = 0; i < 20 && back <= 0.0; ++i) {
    game.Run(1);
    back = key->vx;
  }
  EXPECT_GT(back, 0.0);
  EXPECT_EQ(key->fMirror, 0);
  EXPECT_GT(key->x, 16.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Keys, TheHeroCarryingAKeyOpensAWallDoorAndTheKeyIsGoneForGood) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Key").at(0);
  const Doors doors = DoorRecords();
  CKey* key = WaitFor<CKey>(game, record);
  ASSERT_NE(key, nullptr);
  level_play::MoveHero(game, 440, 440, 60);
  auto* wall = dynamic_cast<CDoor*>(level_play::RunningObject(doors.wall));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetFlags(), kKindDoor | kKindShelfSolid);
  level_play::MapProbe look(520, 420);
  look.Enter(level_play::MapProbe::kAfterTheHero);
  game.Run(1);
  EXPECT_EQ(look.platform, wall);
  // The hero, facing the door, holds the key and walks into the door.
  game.Play(scenario::Script("0-5: right"));
  CKezo& hero = *g_lpKezo;
  hero.o_lpDzwigam = key;
  hero.fCarry = hero.fCarryKey = 1;
  int opened = 0;
  for (int i = 0; i < 120 && !opened; ++i) {
    game.Play(scenario::Script("0: right"));
    opened = wall->fOpening || !wall->fSolid;
  }
  ASSERT_TRUE(opened) << "the hero stopped at " << hero.dX;
  EXPECT_EQ(key->Used(), 1);
  EXPECT_EQ(hero.fCarry, 0);
  EXPECT_EQ(hero.o_lpDzwigam, nullptr);
  game.Run(1);
  EXPECT_EQ(wall->fSolid, 0);
  EXPECT_NE(look.platform, wall);  // gone from the map at once
  game.Run(10);
  EXPECT_EQ(wall->nPhase, 4);  // the opening played through and holds its last phase
  EXPECT_EQ(wall->fOpening, 0);
  test_frames::SaveNextTick(game, "door_opened");
  // The used key parks, never wakes, and leaves the restart copy for good.
  EXPECT_EQ(level_play::RunPriority(key), kRunParked);
  for (int i = 0; i < 600 && level_play::RunPriority(key) != -1; ++i) game.Run(1);
  EXPECT_EQ(level_play::RunPriority(key), -1);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_FALSE(CTheGame::tabLevelObjects[record - 1].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(Keys, AnUnusedKeyLeftOutOfViewGoesBackToItsPlace) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Key").at(0);
  CKey* key = WaitFor<CKey>(game, record);
  ASSERT_NE(key, nullptr);
  game.Run(60);
  level_play::HeroOutOfPlay();
  for (int i = 0; i < 300 && level_play::RunPriority(key) != kRunParked; ++i) level_play::MoveHero(game, 1400, 440, 1);
  ASSERT_EQ(level_play::RunPriority(key), kRunParked);
  int ticks = 0;
  for (; ticks < 700 && level_play::RunPriority(key) != -1; ++ticks) level_play::MoveHero(game, 1400, 440, 1);
  EXPECT_EQ(level_play::RunPriority(key), -1);
  EXPECT_GE(ticks, 490);
  EXPECT_TRUE(g_lpLevel->objects[record].is_active());
  EXPECT_TRUE(CTheGame::tabLevelObjects[record - 1].is_active());
  for (int i = 0; i < 300 && level_play::RunPriority(key) < 0; ++i) level_play::MoveHero(game, 200, 440, 1);
  ASSERT_EQ(level_play::RunningObject(record), key);
  EXPECT_EQ(key->x, 300.0);  // at its first place again
  EXPECT_EQ(game.Close(), 0);
}

TEST(Keys, ALoosePartMovesAndIsDrawnWithoutTheRunListAndNeverParks) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const int record = level_play::RecordsOf("Key").at(0);
  CKey part(g_lpLevel);
  const int entries = CTheGame::nIloscRun;
  part.SetUp(record, 5000, 100, 5790000, carry_test::RecordSprite(record), nullptr, 0);
  EXPECT_EQ(CTheGame::nIloscRun, entries);
  const int drawn = CTheGame::nIloscDisplay;
  EXPECT_EQ(part.Step(nullptr, nullptr), 0);  // far out of view: it still does not park
  EXPECT_EQ(CTheGame::nIloscDisplay, drawn + 1);
  EXPECT_GT(part.y, 100.0);  // it falls
  part.Carry(0, 5000.0, 100.0);
  EXPECT_EQ(part.Step(nullptr, nullptr), CKey::kRunPriority + 20000);  // reported once
  EXPECT_EQ(part.Step(nullptr, nullptr), 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Doors, HitsOpenOnlyAboveTheirStrengthAndAPassageLeadsToItsLink) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACA01"));
  const Doors doors = DoorRecords();
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, 700, 440, 60);
  auto* wall = dynamic_cast<CDoor*>(level_play::RunningObject(doors.wall));
  auto* passage = dynamic_cast<CDoor*>(level_play::RunningObject(doors.passage));
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(passage, nullptr);
  EXPECT_EQ(passage->GetFlags(), kKindDoor);  // closed, the hero passes it
  EXPECT_EQ(wall->Hit(0.0, 50.0), 0);
  EXPECT_EQ(wall->fSolid, 1);
  EXPECT_EQ(wall->Hit(0.0, 50.1), 1);
  EXPECT_EQ(wall->fSolid, 0);
  EXPECT_EQ(passage->Kill(3.0), 1);
  EXPECT_EQ(passage->GetFlags(), kKindPassage);
  EXPECT_EQ(passage->GetVX(), 200.0);
  EXPECT_EQ(passage->GetVY(), 0.0);
  level_play::MapProbe look(760, 420);
  look.Enter(level_play::MapProbe::kAfterTheHero);
  game.Run(1);
  EXPECT_EQ(look.platform, passage);  // a passage stays in the map
  // Doors are permanent: a forced park leaves them running.
  CTheGame::ForcedPark();
  EXPECT_EQ(level_play::RunPriority(passage), 4);
  // A linked door whose link lies at its own place opens like a wall door.
  CDoor same(g_lpLevel);
  same.Init(doors.passage, 760.0, 448.0, 1, 760.0, 448.0, 3000, nullptr, nullptr);
  EXPECT_EQ(same.GetFlags(), kKindDoor);
  same.SwitchOn(0, nullptr);
  EXPECT_EQ(same.fSolid, 0);
  EXPECT_EQ(same.GetVX(), 0.0);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
