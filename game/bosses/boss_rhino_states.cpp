// The rhino's state changes (Decide) and its per-state handlers.
#include "base/globals.h"
#include "bosses/boss_rhino.h"
#include "hero/kezo.h"

namespace {

// Without a hero the rhino's own x stands in, so for a positive kTurnDistance the hero never
// counts as behind and the charge runs on to the boundary.
double HeroX(const CBossRhino& rhino) { return g_lpKezo ? g_lpKezo->x : rhino.x; }

}  // namespace

void CBossRhino::Decide() {
  if (fAtak) {
    if (IsHalfCyclePoint()) PlayMouth("BossSndAtak");
    const double heroX = HeroX(*this);
    const bool heroBehind = FacesLeft() ? heroX > x + kTurnDistance : heroX < x - kTurnDistance;
    const bool wallAhead = FacesLeft() ? x - nLeftBound < kCrashDistance : nRightBound - x < kCrashDistance;
    // A turn waits for a cycle point, while a crash starts on the first tick the boundary is
    // within kCrashDistance. When both hold at a cycle point, the turn wins.
    if (heroBehind && IsCyclePoint()) {
      fAtak = 0;
      fZawrot = 1;
      nFrame = 0;
      PlayMouth("BossSndZawraca");
    } else if (wallAhead) {
      fAtak = 0;
      fKraksa = 1;
      nFrame = 0;
      PlayMouth("BossSndKraksa");
    }
    return;
  }
  if (fDostal) {
    PlayMouth("BossSndDostal");
    if (!IsCyclePoint()) return;
    fDostal = 0;
    nFrame = 0;
    if (nLives > 0) {
      fPullOutReady = 1;
      fUtknal = 1;
    } else {
      fUmarl = 1;
      fDead = 1;
    }
    return;
  }
  if (fKraksa) {
    if (IsCyclePoint()) {
      fKraksa = 0;
      fUtknal = 1;
      nFrame = 0;
      nStuckCycles = kStuckCycles;
    }
    return;
  }
  if (fUmarl) {
    if (IsCyclePoint()) --nFrame;  // held on the last frame
    return;
  }
  if (fUtknal) {
    // Blows count until fPullOutReady is set. Zeroing nFrame here also keeps the countdown below
    // from running on this tick.
    if (!fPullOutReady && fKilledThisTick) {
      fUtknal = 0;
      fDostal = 1;
      --nLives;
      nFrame = 0;
    }
    if (fPullOutReady && IsCyclePoint()) {
      fUtknal = 0;
      fPullOutReady = 0;
      fWyrywa = 1;
      nFrame = 0;
    }
    if (nFrame != 0 && IsCyclePoint()) {
      nFrame = 0;
      // Reaching 0 does not free the rhino at once: the pull-out test stands above, so it passes
      // at a later cycle point, and blows in between cost no life.
      if (--nStuckCycles == 0) fPullOutReady = 1;
    }
    return;
  }
  if (fWait) {
    if (DistanceToHero(x, y) < kWakeDistance && IsCyclePoint()) {
      fWait = 0;
      fAtak = 1;
      nFrame = 0;
    }
    return;
  }
  if (fWyrywa || fZawrot) {
    if (!IsCyclePoint()) return;
    fWyrywa = fZawrot = 0;
    fFacingLeft = FacesLeft() ? 0 : 1;
    fAtak = 1;
    nFrame = 0;
  }
}

void CBossRhino::Charge() {
  if (FacesLeft()) {
    // A step that would reach kTopSpeed is dropped whole, so the charge settles just under it.
    if (vx - kChargeStep > -kTopSpeed) vx -= kChargeStep;
  } else if (vx + kChargeStep < kTopSpeed) {
    vx += kChargeStep;
  }
}

void CBossRhino::Crash() { vx = 0.0; }

void CBossRhino::Stuck() {
  if (fPullOutReady && nFrame != 0 && IsHalfCyclePoint()) vx += FacesLeft() ? kNudge : -kNudge;
}

void CBossRhino::PullOut() {
  // The rhino still faces the wall here, so it is pushed the opposite way from Charge. Decide
  // flips the facing afterwards, and the speed gained then points along the new charge.
  if (FacesLeft()) {
    if (vx + kChargeStep < kTopSpeed) vx += kPullStep;
  } else if (vx - kChargeStep > -kTopSpeed) {
    vx -= kPullStep;
  }
}

void CBossRhino::Turn() {
  if (vx != 0.0) vx *= kTurnBrake;
}

void CBossRhino::Dying() {
  if (fDefeatStart) {
    // The blast reaches everything in the run list, however far; the table is walked by
    // index, so what a blow adds to the list is reached as well.
    for (int i = 0; i < nIloscRun; ++i)
      if (CTheGame* object = tabRun[i].lpObject) object->Hit(0.0, kBlastStrength);
    fDefeatStart = 0;
    DefeatedFlow("BossSndDefeated", 0);
    fBossDefeated = 1;
  } else {
    DefeatedFlow("BossSndDefeated", 0);
  }
  vx = 0.0;
}
