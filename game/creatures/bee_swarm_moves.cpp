// The swarm's states, one step each per tick: show, hover, attack (chase, then cling),
// scatter and dying, and the choice of what it chases.
#include <cmath>

#include "base/game_random.h"
#include "base/globals.h"
#include "creatures/bee_swarm.h"
#include "hero/kezo.h"

namespace {
constexpr double kChaseSpeed = 4.5;
// The chase aims this far above the hero's own y; other targets are chased at their exact
// position.
constexpr double kAboveHero = 35.0;
constexpr double kCling = 10.0;
constexpr double kLift = 20.0;  // up at the start of a scatter and of dying
constexpr double kLeastScatter = 2.0;
// The cling offsets move just the drawn bees upwards. The swarm's own y stays equal to the
// target's.
constexpr double kClingOffsetHero = -40.0;
constexpr double kClingOffsetOther = -10.0;
constexpr int kTargetKinds = kKindCreature | kKindAttacked;
}  // namespace

// ResetAnimation starts these counters at 6 and 15, so they reach the end before nFrame1 does.
// With 20 frames the third wraps after five advances, when nFrame1 is at 5.
void CBeeSwarm::WrapOthers() {
  const int frames = Frames();
  if (nFrame2 == frames) nFrame2 = 0;
  if (nFrame3 == frames) nFrame3 = 0;
}

void CBeeSwarm::HoldOthers() {
  const int frames = Frames();
  if (nFrame2 == frames) nFrame2 = frames - 1;
  if (nFrame3 == frames) nFrame3 = frames - 1;
}

// Init starts all three counters at 0, so they run level here and need no wrapping. The flags must
// be settled before ResetAnimation, which picks the sprite from them.
void CBeeSwarm::Show() {
  if (nFrame1 != Frames()) return;
  fShow = 0;
  if (fAttackAtOnce) {
    fAttack = 1;
    ChooseTarget();
  } else {
    fHover = 1;
  }
  ResetAnimation();
}

void CBeeSwarm::Hover() {
  if (FirstTick(nFrame1)) {
    PlayOnce("BeeSwarmSndFly");
  } else if (nFrame1 == Frames()) {
    nFrame1 = 0;
    if (--nHoverCycles == 0) {
      nHoverCycles = 1;
      fHover = 0;
      fAttack = 1;
      ChooseTarget();
      ResetAnimation();
    }
  }
  WrapOthers();
}

// The hero is the first candidate and the rest must be nearer, by squared distance: a hero 50 away
// sets 2500, and a creature 30 across and 30 down wins with 1800. With no hero, the first
// candidate is taken whatever its distance. The swarm's own hive is skipped.
void CBeeSwarm::ChooseTarget() {
  o_lpTarget = g_lpKezo;
  double best = DistanceToHero(x, y);
  best *= best;
  for (int i = 0; i < nIloscRun; ++i) {
    CTheGame* object = tabRun[i].lpObject;
    if (!object || !(object->GetFlags() & kTargetKinds) || object->GetLevelId() == nHive) continue;
    const double dx = object->GetX() - x, dy = object->GetY() - y;
    const double d2 = dx * dx + dy * dy;
    // The swarm is itself a creature in the run list; the zero-distance test keeps it from chasing
    // itself.
    if (d2 != 0.0 && (!o_lpTarget || d2 < best)) {
      best = d2;
      o_lpTarget = object;
    }
  }
}

// Compares pointers without reading the target, which may already have left play. The null test
// comes first, or a missing target would match a missing hero.
bool CBeeSwarm::TargetInPlay() const {
  if (!o_lpTarget) return false;
  if (o_lpTarget == g_lpKezo) return true;
  for (int i = 0; i < nIloscRun; ++i)
    if (tabRun[i].lpObject == o_lpTarget) return true;
  return false;
}

// Both getters read through the target, so TargetInPlay must have returned true first.
double CBeeSwarm::TargetX() const { return o_lpTarget == g_lpKezo ? g_lpKezo->dX : o_lpTarget->GetX(); }
double CBeeSwarm::TargetY() const { return o_lpTarget == g_lpKezo ? g_lpKezo->dY : o_lpTarget->GetY(); }

void CBeeSwarm::Attack() {
  if (FirstTick(nFrame1))
    PlayOnce("BeeSwarmSndAttack");
  else if (nFrame1 == Frames())
    nFrame1 = 0;
  WrapOthers();
  // What it chased has left play (handed back to its level): it looks again.
  if (!TargetInPlay()) {
    fClinging = 0;
    ChooseTarget();
    if (!o_lpTarget) return;
  }
  const bool hero = o_lpTarget == g_lpKezo;
  if (fClinging) {
    x = TargetX();
    y = TargetY();
    dDrawOffset = hero ? kClingOffsetHero : kClingOffsetOther;
    return;
  }
  const double aimX = TargetX();
  const double aimY = hero ? TargetY() - kAboveHero : TargetY();
  const double dx = aimX - x, dy = aimY - y;
  // Dividing by the distance gives a step 4.5 long from anywhere: 30 across and 40 down make d 50,
  // hence vx 2.7 and vy 3.6.
  const double d = std::sqrt(dx * dx + dy * dy);
  // Standing on the aim point it only drifts.
  vx = d > 0.0 ? dx * kChaseSpeed / d : 0.0;
  vy = d > 0.0 ? dy * kChaseSpeed / d : 0.0;
  const double drift = 2.0 - GameRandom() * static_cast<double>(3.0518509e-05f);
  x += vx;
  y += vy + drift;
  // Tested after the move, so clinging starts on the next tick. The box is 20 pixels wide, more
  // than one chase step, so the swarm cannot jump across it.
  if (aimX - kCling < x && x < aimX + kCling && aimY - kCling < y && y < aimY + kCling) fClinging = 1;
}

void CBeeSwarm::Scatter() {
  if (FirstTick(nFrame1)) {
    y -= kLift;
    PlayOnce("BeeSwarmSndHit");
  } else if (nFrame1 == Frames()) {
    fScatter = 0;
    // Kill cleared this flag, so strikes during the scatter cost the swarm nothing; from here they
    // count again.
    fVulnerable = 1;
    fAttack = 1;
    fClinging = 0;
    ChooseTarget();
    ResetAnimation();
  }
  WrapOthers();
  // Slowing comes before moving: a vx of 6 with breaks of 0.9 moves 5.4 first and is cut to 0 on
  // the eleventh tick, when it drops below 2.
  vx *= dXBreaks;
  vy *= dYBreaks;
  if (std::fabs(vx) < kLeastScatter) vx = 0.0;
  if (std::fabs(vy) < kLeastScatter) vy = 0.0;
  x += vx;
  y -= vy;  // a positive vy moves up
}

void CBeeSwarm::Dying() {
  if (FirstTick(nFrame1)) {
    y -= kLift;
    PlayOnce("BeeSwarmSndDie");
  } else if (nFrame1 == Frames()) {
    // Run returns kRunParked from now on. Stepping the counter back keeps the last frame on show
    // if another tick comes.
    fPark = 1;
    nFrame1 = Frames() - 1;
  }
  HoldOthers();
}
