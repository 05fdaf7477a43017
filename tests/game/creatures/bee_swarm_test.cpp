// The bee swarm: let out by its hive when the hero comes under it, it emerges, hovers once,
// chases the hero and clings to him; three strikes scatter it and the fourth kills it; it
// chases the nearest creature in play, never its own hive, and looks again when what it
// chased leaves play.
#include <gtest/gtest.h>

#include <cmath>

#include "../test_frames.h"
#include "bees_test_support.h"
#include "../map_probe.h"
#include "creatures/bee_hive.h"
#include "creatures/bee_swarm.h"
#include "creatures/bee_swarm_manager.h"
#include "objects/power_up.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

using bees_test::EntriesOf;
using bees_test::StepUntil;

CBeeSwarm* SwarmOf(int record) { return dynamic_cast<CBeeSwarm*>(level_play::RunningObject(record)); }

// PLBE01 with its high hive built and the hero held still 9.5 pixels right of it, which lets
// the swarm out.
struct Released {
  CBeeHive* hive = nullptr;
  CBeeSwarm* swarm = nullptr;
  int swarmRecord = 0;
};

Released ReleaseHighSwarm(scenario::Game& game) {
  Released r;
  if (!game.Start("PLBE01")) return r;
  level_play::StepAndDraw(game, "");
  r.hive = level_play::RunningOf<CBeeHive>("BeeHive");
  r.swarmRecord = level_play::RecordsOf("BeeSwarm")[0];
  if (!r.hive) return r;
  level_play::HeroOutOfPlay();
  g_lpKezo->PlaceAt(r.hive->x + 9.5, 448.0);
  level_play::StepAndDraw(game, "");
  r.swarm = SwarmOf(r.swarmRecord);
  return r;
}

TEST(BeeSwarm, EmergesHoversOnceThenChasesAndClingsToTheHero) {
  scenario::Game game;
  const Released r = ReleaseHighSwarm(game);
  ASSERT_NE(r.hive, nullptr);
  ASSERT_NE(r.swarm, nullptr) << "9.5 pixels from the hive lets the swarm out";
  CBeeSwarm& s = *r.swarm;
  EXPECT_EQ(r.hive->fSwarmPending, 0);
  EXPECT_EQ(s.nHive, r.hive->idWLevelu);
  EXPECT_EQ(s.GetFlags(), kKindCreature);
  EXPECT_EQ(s.fShow, 1);
  EXPECT_EQ(s.fAttackAtOnce, 0);
  EXPECT_EQ(s.nFrameDelay, 1);
  const double x0 = s.x, y0 = s.y;
  EXPECT_EQ(x0, r.hive->x);

  // The show runs its 16 frames of two ticks, then one wing cycle of hovering in place.
  const int shown = StepUntil(game, [&] { return s.fHover == 1; }, 100);
  EXPECT_NEAR(shown, 32, 2);
  const int hovered = StepUntil(game, [&] { return s.fAttack == 1; }, 100);
  EXPECT_EQ(hovered, 33);  // its first tick, then 16 frames of two ticks
  EXPECT_EQ(s.x, x0);
  EXPECT_EQ(s.y, y0);
  EXPECT_EQ(s.o_lpTarget, g_lpKezo);

  // It flies at 4.5 a tick towards a point 35 above the hero and then sits on him.
  level_play::StepAndDraw(game, "");
  EXPECT_NEAR(std::hypot(s.vx, s.vy), 4.5, 1e-9);
  StepUntil(game, [&] { return s.fClinging == 1; }, 100);
  ASSERT_EQ(s.fClinging, 1);
  level_play::MapProbe touch(static_cast<int>(g_lpKezo->dX), static_cast<int>(g_lpKezo->dY));
  touch.Enter();
  for (int i = 0; i < 3; ++i) {
    level_play::StepAndDraw(game, "");
    EXPECT_EQ(s.x, g_lpKezo->dX);
    EXPECT_EQ(s.y, g_lpKezo->dY);
    EXPECT_EQ(s.dDrawOffset, -40.0);
  }
  // Its collision box sits on the hero's point while its bees are drawn above him.
  EXPECT_EQ(touch.actor, &s);
  EXPECT_TRUE(test_frames::SaveShown("bee_swarm"));

  // Struck now, the hive still falls and drops, and lets out nothing more.
  const int entries = EntriesOf(&s);
  r.hive->Kill(-25.0);
  StepUntil(game, [&] { return r.hive->fCrashed == 1; }, 100);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(r.hive->x, x0) << "the hive falls straight down";
  EXPECT_EQ(EntriesOf(&s), entries);
  EXPECT_EQ(s.fAttackAtOnce, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(BeeSwarm, ThreeStrikesScatterItTheFourthKillsAndAStrikeWhileItEmergesDoesNotCount) {
  scenario::Game game;
  const Released r = ReleaseHighSwarm(game);
  ASSERT_NE(r.swarm, nullptr);
  CBeeSwarm& s = *r.swarm;
  const std::uint16_t recordType = g_lpLevel->objects[r.swarmRecord].type;
  // While it emerges a strike only makes it attack as soon as it is out.
  EXPECT_EQ(s.Kill(10.0), 1);
  EXPECT_EQ(s.nStrikesLeft, CBeeSwarm::kStrikes);
  EXPECT_EQ(s.fAttackAtOnce, 1);
  StepUntil(game, [&] { return s.fShow == 0; }, 100);
  EXPECT_EQ(s.fHover, 0);
  EXPECT_EQ(s.fAttack, 1);

  for (int strike = 1; strike <= 3; ++strike) {
    SCOPED_TRACE(strike);
    const double y0 = s.y;
    EXPECT_EQ(s.Kill(-10.0), 1);
    EXPECT_EQ(s.fScatter, 1);
    EXPECT_EQ(s.vx, -15.0);
    EXPECT_EQ(s.vy, 15.0);
    EXPECT_EQ(s.nStrikesLeft, 3 - strike);
    EXPECT_EQ(s.Kill(-10.0), 1);  // struck again while scattering: nothing
    EXPECT_EQ(s.nStrikesLeft, 3 - strike);
    level_play::StepAndDraw(game, "");
    // 20 up as the scatter starts, then knocked away up and left, braking by 0.9.
    EXPECT_NEAR(s.y, y0 - 20.0 - 13.5, 1e-5);  // the brakes are read as floats
    const int scattered = StepUntil(game, [&] { return s.fScatter == 0; }, 100);
    EXPECT_EQ(scattered, 32);
    EXPECT_EQ(s.fAttack, 1);
    EXPECT_EQ(s.fVulnerable, 1);
  }
  EXPECT_EQ(s.Kill(10.0), 1);
  EXPECT_EQ(s.fDying, 1);
  EXPECT_EQ(s.fScatter, 0);
  // The die sprite runs once; then it parks and leaves the run list, its record untouched.
  const int died = StepUntil(game, [&] { return level_play::RunningObject(r.swarmRecord) == nullptr; }, 100);
  EXPECT_LT(died, 40);
  EXPECT_EQ(s.fPark, 1);
  EXPECT_EQ(s.fInPlay, 0);
  EXPECT_EQ(g_lpLevel->objects[r.swarmRecord].type, recordType);
  EXPECT_EQ(game.Close(), 0);
}

TEST(BeeSwarm, ChasesTheNearestCreatureButNeverItsOwnHiveAndLooksAgainWhenItLeaves) {
  bees_test::Decoy creature(kKindCreature, 0, 0.0, 0.0);
  bees_test::Decoy hiveLike(kKindAttacked, 0, 0.0, 0.0);
  scenario::Game game;
  const Released r = ReleaseHighSwarm(game);
  ASSERT_NE(r.swarm, nullptr);
  CBeeSwarm& s = *r.swarm;
  StepUntil(game, [&] { return s.fHover == 1; }, 100);
  // Before the hover ends: a creature 60 to its left, and something nearer that carries
  // its own hive's number.
  creature.x = s.x - 60.0;
  creature.y = s.y;
  hiveLike.x = s.x + 5.0;
  hiveLike.y = s.y;
  hiveLike.idWLevelu = s.nHive;
  creature.Enter();
  hiveLike.Enter();
  StepUntil(game, [&] { return s.fAttack == 1; }, 100);
  EXPECT_EQ(s.o_lpTarget, &creature);
  StepUntil(game, [&] { return s.fClinging == 1; }, 100);
  ASSERT_EQ(s.fClinging, 1);
  // However far its target moves, it is on it the next tick, drawn 10 above it.
  creature.x += 150.0;
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(s.x, creature.x);
  EXPECT_EQ(s.dDrawOffset, -10.0);
  // The creature leaves play: the swarm turns to the hero.
  creature.fLeave = 1;
  StepUntil(game, [&] { return EntriesOf(&creature) == 0; }, 5);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(s.o_lpTarget, g_lpKezo);
  EXPECT_EQ(s.fClinging, 0);
  hiveLike.fLeave = 1;
  level_play::StepAndDraw(game, "");
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(game.Close(), 0);
}

TEST(BeeSwarm, ASecondReleaseWhileInPlayPlacesItAgainWithItsOneRunEntry) {
  scenario::Game game;
  const Released r = ReleaseHighSwarm(game);
  ASSERT_NE(r.swarm, nullptr);
  CBeeSwarm& s = *r.swarm;
  StepUntil(game, [&] { return s.fAttack == 1; }, 100);
  for (int i = 0; i < 5; ++i) level_play::StepAndDraw(game, "");
  g_lpBeeSwarmManager->builder(r.swarmRecord, r.hive->idWLevelu, 300, 300, 1);
  EXPECT_EQ(s.fShow, 1);
  EXPECT_EQ(s.fAttack, 0);
  EXPECT_EQ(s.x, 300.0);
  EXPECT_EQ(s.fAttackAtOnce, 1);
  EXPECT_EQ(EntriesOf(&s), 1);
  // Its show's frames last two ticks: it runs once a tick.
  for (int i = 0; i < 4; ++i) level_play::StepAndDraw(game, "");
  EXPECT_EQ(s.nFrame1, 2);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
