// Lift receivers and lift switches: the hero carries the switch to the receiver and the
// stopped lift starts and keeps running; the switch's fall, bounces and slide; a used
// switch never comes back during the visit.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "lift_test_support.h"
#include "../map_probe.h"
#include "mechanisms/lift.h"
#include "mechanisms/lift_receiver.h"
#include "mechanisms/lift_switch.h"

namespace {

using lift_test::FirstOf;

TEST(LiftSwitch, TheHeroDeliversItAndTheStoppedLiftStartsForGood) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int liftNumber = level_play::RecordsOf("winda").at(1);
  ASSERT_EQ(g_lpLevel->objects[liftNumber].x, 800);
  const int receiverNumber = FirstOf("winda_receiver");
  const int switchNumber = FirstOf("winda_switch");
  level_play::MoveHero(game, 690, 440, 150);
  level_play::MapProbe probe(900, 440);
  probe.Enter();
  game.Run(1);
  auto* lift = dynamic_cast<CLift*>(level_play::RunningObject(liftNumber));
  auto* receiver = dynamic_cast<CLiftReceiver*>(level_play::RunningObject(receiverNumber));
  auto* sw = dynamic_cast<CLiftSwitch*>(level_play::RunningObject(switchNumber));
  ASSERT_NE(lift, nullptr);
  ASSERT_NE(receiver, nullptr);
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(lift->fRunning, 0);
  EXPECT_EQ(receiver->GetFlags(), kKindReceiver);
  EXPECT_EQ(probe.platform, receiver);
  const double stoppedY = lift->y;
  game.Run(20);
  EXPECT_EQ(lift->y, stoppedY);
  EXPECT_NEAR(sw->y, 450.0, 2.5);  // it fell onto the ground

  // Crouch beside the switch and rise with it, then walk into the receiver.
  game.Play(scenario::Script("0-19: down\n"));
  game.Run(15);
  ASSERT_EQ(g_lpKezo->o_lpDzwigam, sw) << "the hero did not pick the switch up";
  EXPECT_EQ(sw->fCarriedByKezo, 1);
  for (int i = 0; i < 200 && !sw->Used(); ++i) game.Play(scenario::Script("0: right\n"));
  ASSERT_TRUE(sw->Used());
  EXPECT_EQ(lift->fRunning, 1);
  EXPECT_EQ(receiver->GetFlags(), 0);
  EXPECT_EQ(receiver->lpSprite, &g_lpLevel->sprites.soper(g_lpLevel->objects[receiverNumber].sprite + 1));
  // Placed in the middle of a step it moves once that step's ticks are used up.
  for (int i = 0; i < 50 && lift->y == stoppedY; ++i) game.Run(1);
  EXPECT_NE(lift->y, stoppedY);
  EXPECT_EQ(level_play::RunningObject(switchNumber), nullptr);  // gone, its record not given back
  EXPECT_FALSE(g_lpLevel->objects[switchNumber].is_active());
  EXPECT_EQ(probe.platform, nullptr);  // the receiver accepts no more
  test_frames::SaveNextTick(game, "lift_switch_delivered");

  // Far away both park and return; placed again, the lift runs and the receiver is done.
  level_play::MoveHero(game, 1700, 440, 250);
  EXPECT_EQ(level_play::RunningObject(liftNumber), nullptr);
  EXPECT_EQ(g_lpLevel->objects[receiverNumber].user.short1 & 1, 1);
  level_play::MoveHero(game, 650, 440, 250);
  lift = dynamic_cast<CLift*>(level_play::RunningObject(liftNumber));
  receiver = dynamic_cast<CLiftReceiver*>(level_play::RunningObject(receiverNumber));
  ASSERT_NE(lift, nullptr);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(lift->fRunning, 1);
  EXPECT_EQ(receiver->GetFlags(), 0);
  EXPECT_EQ(level_play::RunningObject(switchNumber), nullptr);
  EXPECT_EQ(game.Close(), 0);
}

TEST(LiftSwitch, ARestartBringsAUsedSwitchBackAndKeepsOneReceiver) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int receiverNumber = FirstOf("winda_receiver");
  const int switchNumber = FirstOf("winda_switch");
  level_play::MoveHero(game, 690, 440, 150);
  level_play::HeroOutOfPlay();
  auto* sw = dynamic_cast<CLiftSwitch*>(level_play::RunningObject(switchNumber));
  CTheGame* receiver = level_play::RunningObject(receiverNumber);
  ASSERT_NE(sw, nullptr);
  ASSERT_NE(receiver, nullptr);
  sw->x = 760.0;  // moved away from its record
  sw->SetUsed();
  game.Run(3);
  EXPECT_EQ(level_play::RunningObject(switchNumber), nullptr);
  game.Run(30);
  EXPECT_EQ(level_play::RunningObject(switchNumber), nullptr);  // not during the visit
  // The hero's death: every object parks, the level's records come back from the copy.
  g_fParkAll = g_fRestartLevel = 1;
  game.Run(5);
  ASSERT_EQ(level_play::RunningObject(switchNumber), sw);
  EXPECT_NEAR(sw->x, 700.0, 1.0);  // at its first place again
  EXPECT_EQ(lift_test::RunEntries(receiver), 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(LiftSwitch, ATakenSwitchOnTheLiftsRingDoesNotKeepTheLiftOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int liftNumber = level_play::RecordsOf("winda").at(1);
  const int receiverNumber = FirstOf("winda_receiver");
  const int switchNumber = FirstOf("winda_switch");
  // The switch joins the ring after the receiver, and is taken (its record built).
  g_lpLevel->objects[receiverNumber].link = static_cast<std::uint16_t>(switchNumber);
  g_lpLevel->objects[switchNumber].link = static_cast<std::uint16_t>(liftNumber);
  g_lpLevel->objects[switchNumber].type &= static_cast<std::uint16_t>(~Lobject::type_active);
  level_play::MoveHero(game, 850, 440, 250);
  auto* lift = dynamic_cast<CLift*>(level_play::RunningObject(liftNumber));
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->fRunning, 0);  // a ring with a switch waits for its receiver
  EXPECT_EQ(lift->tabSteps.GetSize(), 3u);  // two points: the switch is no point of the path
  EXPECT_EQ(game.Close(), 0);
}

TEST(LiftSwitch, FallsBouncesSlidesAndIsDrawnBehindTheHeroCarriedOneWay) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("RULI01"));
  const int switchNumber = FirstOf("winda_switch");
  level_play::MoveHero(game, 600, 440, 60);
  level_play::HeroOutOfPlay();
  auto* sw = dynamic_cast<CLiftSwitch*>(level_play::RunningObject(switchNumber));
  ASSERT_NE(sw, nullptr);
  // Dropped from rest 60 pixels up: each landing gives half the impact speed back,
  // until half of it is below 1.1 x gravity.
  sw->x = 700.0;
  sw->y = 380.0;
  sw->vx = sw->vy = 0.0;
  std::vector<double> bounces;
  for (int i = 0; i < 200; ++i) {
    game.Run(1);
    if (sw->dBounce != 0.0) bounces.push_back(sw->dBounce);
  }
  ASSERT_GE(bounces.size(), 2u);
  for (std::size_t i = 1; i < bounces.size(); ++i) EXPECT_LT(bounces[i], bounces[i - 1]);
  EXPECT_GE(bounces.back(), 0.55);
  EXPECT_NEAR(sw->y, 450.0, 2.5);
  // Sliding slower than 0.5 it stops dead on the ground.
  sw->vx = 0.45;
  game.Run(2);
  EXPECT_EQ(sw->vx, 0.0);
  // Carried in direction 1 (facing its own way) it is drawn behind the hero.
  sw->Carry(1, 650.0, 400.0);
  EXPECT_EQ(sw->Carry(1, 650.0, 400.0), 2.0);
  game.Run(1);
  EXPECT_EQ(level_play::RunPriority(sw), 3 + 20000);
  bool behind = false;
  for (int i = 0; i < CTheGame::nIloscDisplay; ++i)
    behind = behind || CTheGame::tabDisplay[i].Prior == sw->nDisplayPriority - CLiftSwitch::kDisplayKezo;
  EXPECT_TRUE(behind);
  sw->Throw(g_lpActorMap, 0, 8.0, 1.0);
  EXPECT_EQ(sw->vx, 9.0);
  EXPECT_EQ(sw->vy, 4.0);
  game.Run(1);
  EXPECT_EQ(level_play::RunPriority(sw), 3);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
