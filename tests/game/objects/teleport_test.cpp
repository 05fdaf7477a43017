// Teleports: the open one's vector to its marker, the sick one healed by its cure, the
// cure thrown and landing, the return of a healed teleport, and bad rings.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/object_manager.h"
#include "objects/teleport.h"

namespace {

CTeleport* TeleportOf(int record) { return dynamic_cast<CTeleport*>(level_play::RunningObject(record)); }

TEST(Teleport, AnOpenTeleportCarriesTheHeroToItsMarker) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> open = level_play::RecordsOf("Teleport");
  ASSERT_EQ(open.size(), 1u);
  game.Run(2);
  CTeleport* teleport = TeleportOf(open[0]);
  ASSERT_NE(teleport, nullptr);
  EXPECT_EQ(teleport->m_fOpen, 1);
  EXPECT_EQ(teleport->GetFlags(), kKindPassage);
  EXPECT_EQ(teleport->GetVX(), 600.0);  // to the marker at 900
  EXPECT_EQ(teleport->GetVY(), 0.0);
  EXPECT_FALSE(g_lpLevel->objects[open[0]].is_active());
  EXPECT_EQ(level_play::LookAt(game, 300, 440).platform, teleport);
  // The hero walks onto it: relocated to the marker in one tick, not carried along by it.
  CKezo& hero = *g_lpKezo;
  for (int i = 0; i < 300 && !hero.fRelocate; ++i) game.Play(scenario::Script("0: right"));
  ASSERT_TRUE(hero.fRelocate) << "walked to " << hero.dX;
  EXPECT_EQ(hero.dRelocateDX, 600.0);
  const double before = hero.dX;
  EXPECT_NEAR(before, 300.0, 16.0);
  game.Play(scenario::Script("0: right"));
  EXPECT_NEAR(hero.dX, before + 600.0, 2.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Teleport, ACureCarriedToTheSickTeleportHealsItAfterAHundredTicks) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LACH01"));
  const std::vector<int> cures = level_play::RecordsOf("Teleport_cure");
  const std::vector<int> sicks = level_play::RecordsOf("Teleport_sick");
  ASSERT_EQ(cures.size(), 1u);
  ASSERT_EQ(sicks.size(), 1u);
  level_play::HeroOutOfPlay();
  game.Run(30);
  CTeleport* cure = TeleportOf(cures[0]);
  CTeleport* sick = TeleportOf(sicks[0]);
  ASSERT_NE(cure, nullptr);
  ASSERT_NE(sick, nullptr);
  EXPECT_EQ(cure->GetFlags(), kKindAttacked);
  EXPECT_EQ(cure->m_lpPartner, sick);
  EXPECT_EQ(sick->GetFlags(), 0);
  EXPECT_NEAR(cure->y, 448.0, 3.0);  // it stands on the ground
  EXPECT_EQ(sick->GetVX(), 1100.0 - 560.0);

  // Thrown to the right by a hero moving at 3: 2 + 3 across and 4 up; it lands again.
  cure->Throw(g_lpPlatformMap, 0, 2.0, 3.0);
  EXPECT_EQ(cure->m_dVX, 5.0);
  EXPECT_EQ(cure->m_dVY, 4.0);
  game.Run(60);
  EXPECT_NEAR(cure->y, 448.0, 3.0);
  EXPECT_GT(cure->x, 470.0);

  // Carried within 10 by 30 of its partner it lights it and is used up.
  EXPECT_EQ(cure->Carry(0, sick->x + 5.0, sick->y - 20.0), 4.0);
  game.Run(1);
  EXPECT_EQ(cure->m_fDone, 1);
  EXPECT_EQ(sick->m_fLight, 1);
  EXPECT_EQ(level_play::RunPriority(cure), kRunParked);
  EXPECT_EQ(cure->WakeUp(), kRunParked);
  // Run order within one priority is not fixed: the teleport may have run before its cure
  // in the lighting tick, and then counts from the next one. Either way it heals on its
  // hundredth tick of light.
  const int left = sick->m_nHealCountdown;
  EXPECT_TRUE(left == 99 || left == 100) << left;
  int ticks = 0;
  for (; ticks < 200 && !sick->m_fHealthy; ++ticks) game.Run(1);
  EXPECT_EQ(ticks, left);
  EXPECT_EQ(sick->m_nHealCountdown, 0);
  EXPECT_EQ(sick->GetFlags(), kKindPassage);
  EXPECT_EQ(level_play::LookAt(game, 560, 440).platform, sick);
  test_frames::Save(game, "teleport_healed");

  // Parked and given back it is an open teleport of state 1; the level has no
  // "Teleport_open" type, so its own type stays and it is built healthy again.
  const int type = g_lpLevel->objects[sicks[0]].type_number();
  for (int i = 0; i < 1200 && level_play::RunPriority(sick) != -1; ++i) level_play::MoveHero(game, 1700, 440, 1);
  ASSERT_EQ(level_play::RunPriority(sick), -1);
  EXPECT_EQ(g_lpLevel->objects[sicks[0]].param & 0xf, 1);
  EXPECT_EQ(g_lpLevel->objects[sicks[0]].type_number(), type);
  for (int i = 0; i < 400 && level_play::RunPriority(sick) < 0; ++i) level_play::MoveHero(game, 600, 440, 1);
  ASSERT_EQ(TeleportOf(sicks[0]), sick);
  EXPECT_EQ(sick->m_fHealthy, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Teleport, BadRingsAreReportedOnceAndBuildNothing) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADCHESTS"));
  level_play::HeroOutOfPlay();
  game.Run(3);
  EXPECT_GE(CObjectManager::FaultCount(
                "CTeleportManager::builder:  UWAGA!!!   niezlinkowany teleport lub jego marker (x=100,y=448)  !!!"),
            2);
  EXPECT_GE(CObjectManager::FaultCount("CTeleportManager::builder: Nie okerslono polozenia koncowego (x=160,y=448)"), 2);
  for (int n : level_play::RecordsOf("Teleport")) {
    EXPECT_EQ(level_play::RunningObject(n), nullptr) << n;
    EXPECT_TRUE(g_lpLevel->objects[n].is_active()) << n;
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
