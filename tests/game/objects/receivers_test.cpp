// Receivers and levers: a ring built whole from whichever member comes into view, levers
// opening the receivers they drive, a chain of receivers armed by the group before them,
// refusals, the timed receiver, the floor lever and a ring that cannot be built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/object_manager.h"
#include "objects/receiver.h"
#include "objects/receiver_manager.h"
#include "objects/switch.h"

namespace {

// The records of RULI01's receiver rings, in the order of the level file.
struct Rings {
  int l1, r1, l21, r21, l22, r22, l3, r3;
};
Rings RingsOf() {
  const std::vector<int> levers = level_play::RecordsOf("Switch");
  const std::vector<int> gates = level_play::RecordsOf("Receiver");
  const std::vector<int> shelves = level_play::RecordsOf("Receiver_Polka");
  const std::vector<int> floor = level_play::RecordsOf("Switch_floor");
  EXPECT_EQ(levers.size(), 3u);
  EXPECT_EQ(gates.size(), 3u);
  if (levers.size() < 3 || gates.size() < 3 || shelves.empty() || floor.empty()) return {};
  return {levers[0], shelves[0], levers[1], gates[0], levers[2], gates[1], floor[0], gates[2]};
}

CReceiver* Receiver(int n) { return g_lpReceiverManager->ReceiverOf(n); }
CSwitch* Lever(int n) { return g_lpReceiverManager->SwitchOf(n); }

// Runs ticks until the receiver has stopped moving (open or closed), at most limit.
int RunUntilStill(scenario::Game& game, CReceiver* r, int limit = 200) {
  for (int i = 1; i <= limit; ++i) {
    game.Run(1);
    if (!r->fOpening && (r->fOpen ? true : r->nPhase == 0)) return i;
  }
  return limit;
}

TEST(Receivers, TheHerosLeverOpensTheShelfWhichHoldsAndClosesWhenTheLeverGoesOff) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const Rings rings = RingsOf();
  level_play::MoveHero(game, 2036, 440, 250);
  level_play::MapProbe probe(2088, 360);
  probe.Enter();
  game.Run(1);
  CSwitch* lever = Lever(rings.l1);
  CReceiver* shelf = Receiver(rings.r1);
  ASSERT_NE(lever, nullptr);
  ASSERT_NE(shelf, nullptr);
  // The ring was built once, as permanent entries, and leaves the restart copy.
  EXPECT_EQ(level_play::RunEntries(lever), 1);
  EXPECT_EQ(level_play::RunEntries(shelf), 1);
  EXPECT_FALSE(CTheGame::tabLevelObjects[rings.l1 - 1].is_active());
  EXPECT_FALSE(CTheGame::tabLevelObjects[rings.r1 - 1].is_active());
  EXPECT_EQ(lever->nMyInput, 0);
  EXPECT_EQ(lever->m_arrSlaves[0], shelf);
  EXPECT_EQ(lever->m_arrSlaves[1], nullptr);
  EXPECT_EQ(shelf->nMyAllSlaves, 1);
  EXPECT_EQ(shelf->fArmed, 1);
  EXPECT_EQ(shelf->m_arrSlaves[0], nullptr);
  EXPECT_EQ(shelf->GetFlags(), kKindShelfSolid);
  EXPECT_EQ(shelf->nHoldTime, 100);
  EXPECT_EQ(shelf->nSpeedOfAnim, 2);
  EXPECT_EQ(probe.platform, nullptr);  // below its solid phase 2
  // The hero works the lever with the up key.
  game.Run(20);  // landed
  game.Play(scenario::Script("0-4: up\n"));
  EXPECT_EQ(lever->fOn, 1);
  EXPECT_EQ(lever->GetState(), 1);
  EXPECT_EQ(lever->Toggle(), 1);  // turning: a toggle changes nothing
  RunUntilStill(game, shelf);
  EXPECT_EQ(shelf->fOpen, 1);
  EXPECT_EQ(shelf->nPhase, 3);
  EXPECT_EQ(probe.platform, shelf);
  EXPECT_EQ(lever->nPhase, 3);
  EXPECT_EQ(lever->fBusy, 0);
  test_frames::SaveNextTick(game, "receiver_open");
  // Untimed and all inputs on: it stays open.
  game.Run(150);
  EXPECT_EQ(shelf->nPhase, 3);
  // The lever off: it holds 100 frames, then closes phase by phase.
  EXPECT_EQ(lever->Toggle(), 0);
  game.Run(95);
  EXPECT_EQ(shelf->nPhase, 3);
  game.Run(20);
  EXPECT_EQ(shelf->nPhase, 0);
  EXPECT_EQ(shelf->fOpen, 0);
  EXPECT_EQ(probe.platform, nullptr);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Receivers, AChainArmsTheNextGroupAndRefusesWhatWouldBreakIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const Rings rings = RingsOf();
  level_play::MoveHero(game, 2270, 440, 250);
  level_play::HeroOutOfPlay();
  CSwitch* l1 = Lever(rings.l21);
  CSwitch* l2 = Lever(rings.l22);
  CReceiver* r1 = Receiver(rings.r21);
  CReceiver* r2 = Receiver(rings.r22);
  ASSERT_TRUE(l1 && l2 && r1 && r2);
  EXPECT_EQ(r1->m_arrSlaves[0], r2);
  EXPECT_EQ(r2->nChainedInputs, 1);
  EXPECT_EQ(r2->nMyAllSlaves, 2);
  EXPECT_EQ(r2->fArmed, 0);
  EXPECT_EQ(l2->nMyInput, 1);
  EXPECT_EQ(l2->m_arrSlaves[0], r2);
  // Before the first gate has opened the second is not armed: its lever is refused.
  EXPECT_EQ(l2->Toggle(), 0);
  EXPECT_EQ(l2->GetState(), 0);
  EXPECT_EQ(l1->Toggle(), 1);
  RunUntilStill(game, r1);
  EXPECT_EQ(r1->fOpen, 1);
  EXPECT_EQ(r2->fArmed, 1);
  EXPECT_EQ(r2->fOpen, 0);  // its own lever is still off
  EXPECT_EQ(l2->Toggle(), 1);
  RunUntilStill(game, r2);
  EXPECT_EQ(r2->fOpen, 1);
  game.Run(10);
  // The first lever cannot go off while the second gate holds a lever input.
  EXPECT_EQ(l1->Toggle(), 0);
  EXPECT_EQ(l1->fOn, 1);
  EXPECT_EQ(r1->fOpen, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Receivers, ATimedReceiverClosesAfterItsHoldAndTurnsItsLeverOff) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const Rings rings = RingsOf();
  Lobject& record = g_lpLevel->objects[rings.r1];
  record.status = static_cast<std::uint16_t>(record.status | 0x2);      // timed
  record.param2 = static_cast<std::uint16_t>((record.param2 & ~0xf) | 1);  // holds 25 frames
  record.frame = 3;  // placed at its last phase: it opens by lowering the phase
  level_play::MoveHero(game, 1980, 440, 250);
  level_play::HeroOutOfPlay();
  CSwitch* lever = Lever(rings.l1);
  CReceiver* shelf = Receiver(rings.r1);
  ASSERT_TRUE(lever && shelf);
  EXPECT_EQ(shelf->fReversed, 1);
  EXPECT_EQ(lever->Toggle(), 1);
  game.Run(3);
  EXPECT_LT(shelf->nPhase, 3);
  RunUntilStill(game, shelf);
  EXPECT_EQ(shelf->fOpen, 1);
  EXPECT_EQ(shelf->nPhase, 0);
  game.Run(5);
  const int leverPhase = lever->nPhase;
  for (int i = 0; i < 60 && shelf->fOpen; ++i) game.Run(1);
  EXPECT_EQ(shelf->fOpen, 0);      // closed with the lever still on
  EXPECT_EQ(shelf->nPhase, 3);
  EXPECT_EQ(shelf->nInputsOn, 0);
  EXPECT_EQ(lever->fOn, 0);        // the lever's state went off ...
  EXPECT_EQ(lever->nPhase, leverPhase);  // ... its sprite did not move
  EXPECT_EQ(game.Close(), 0);
}

TEST(Receivers, AOneLeverReceiverOpensAgainForTheSameLever) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const Rings rings = RingsOf();
  Lobject& record = g_lpLevel->objects[rings.r1];
  record.param = static_cast<std::uint16_t>((record.param & ~0xf) | 1);  // one lever suffices
  level_play::MoveHero(game, 1980, 440, 250);
  level_play::HeroOutOfPlay();
  CSwitch* lever = Lever(rings.l1);
  CReceiver* shelf = Receiver(rings.r1);
  ASSERT_TRUE(lever && shelf);
  EXPECT_EQ(shelf->fOneLever, 1);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(lever->Toggle(), 1) << round;
    RunUntilStill(game, shelf);
    EXPECT_EQ(shelf->fOpen, 1) << round;
    game.Run(10);
    EXPECT_EQ(lever->Toggle(), 0) << round;
    game.Run(150);
    EXPECT_EQ(shelf->nPhase, 0) << round;
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(Receivers, AFloorLeverTogglesWhenSteppedOn) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const Rings rings = RingsOf();
  level_play::MoveHero(game, 2470, 440, 250);
  level_play::HeroOutOfPlay();
  level_play::MapProbe probe(2540, 440);
  probe.Enter();
  game.Run(1);
  CSwitch* lever = Lever(rings.l3);
  CReceiver* gate = Receiver(rings.r3);
  ASSERT_TRUE(lever && gate);
  EXPECT_EQ(lever->GetFlags(), kKindLever | kKindSteppedOn);
  EXPECT_EQ(probe.platform, lever);  // in the platform map, to stand on
  lever->OnSteppedOn();
  EXPECT_EQ(lever->fOn, 1);
  RunUntilStill(game, gate);
  EXPECT_EQ(gate->fOpen, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Receivers, AnUnlinkedLeverIsReportedAndItsRingNotBuilt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const Rings rings = RingsOf();
  g_lpLevel->objects[rings.l1].link = 0;
  level_play::MoveHero(game, 2036, 440, 250);
  EXPECT_EQ(CObjectManager::FaultCount("Niezlinkowane drzwi lub klucz (x=2040 , y=448)"), 1);
  EXPECT_EQ(level_play::RunEntries(Lever(rings.l1)), 0);
  EXPECT_EQ(level_play::RunEntries(Receiver(rings.r1)), 0);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Game);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
