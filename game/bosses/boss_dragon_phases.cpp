// The dragon's phases: the head's aim, the jaw rounds and fireballs, the swing of the
// neck, the lowered head, and the sliding away and back after a lost life.
#include <cmath>

#include "base/globals.h"
#include "base/sound_labels.h"
#include "bosses/boss_dragon.h"
#include "bosses/boss_dragon_path.h"
#include "hero/kezo.h"
#include "objects/nut_manager.h"

namespace {

constexpr double kDegrees = 57.29577951471995;
constexpr double kFramesPerDegree = 0.17777777777777778;  // 16 frames over 90 degrees
constexpr int kLastAim = CBossDragon::kAimFrames - 1;

// The hero where it ended its last tick.
double HeroX(const CBossDragon& dragon) { return g_lpKezo ? g_lpKezo->x : dragon.x; }
double HeroY(const CBossDragon& dragon) { return g_lpKezo ? g_lpKezo->y : dragon.y; }

bool IsFireFrame(int neckFrame) {
  return neckFrame == CBossDragon::kNeckStart || neckFrame == CBossDragon::kNeckMiddle ||
         neckFrame == CBossDragon::kNeckTop || neckFrame == CBossDragon::kNeckGround;
}

}  // namespace

void CBossDragon::StepHeadTowardTarget() {
  if (nHeadFrame < nHeadTarget)
    ++nHeadFrame;
  else if (nHeadFrame > nHeadTarget)
    --nHeadFrame;
}

void CBossDragon::AimHead(int mode) {
  if (mode == kAimAtHero) {
    const double heroX = HeroX(*this);
    if (heroX > nHeadX) {
      nHeadTarget = kLastAim;  // straight down
      return;
    }
    double hx = 0.0, hy = 0.0;
    HeadPoint(&hx, &hy);
    // The hero is left of the head (hx - heroX >= 0); the angle below the level line.
    const double angle = std::atan2(HeroY(*this) - hy, hx - heroX) * kDegrees;
    double target = angle * kFramesPerDegree;
    if (!(target > 0.0)) target = 0.0;
    if (target > kLastAim) target = kLastAim;
    nHeadTarget = static_cast<int>(target);
    return;
  }
  if (mode == kAimLevel) {
    nHeadTarget = 0;
    return;
  }
  if (nRecoil == 2) {
    nHeadTarget = kLastAim;
    nRecoil = 1;
  } else if (nRecoil != 0 && nHeadFrame == kLastAim) {
    nHeadTarget = 0;
  } else if (nRecoil == 1 && nHeadFrame == 0) {
    nRecoil = 0;
    fLowered = 1;
  }
  StepHeadTowardTarget();
}

void CBossDragon::Breathe(int length) {
  const double ticks = length > 0 ? length : 1;
  if (!fJawOpen && nJawTimer == 0) {
    PlayAtHead(nSourceMouth, "BossDragonSndKlapPaszcza");
    fJawOpen = 1;
    nJawTimer = length;
  } else {
    const double elapsed = (ticks - nJawTimer) / ticks * 100.0;
    if (elapsed > (nFireRounds == 1 ? 60.0 : 20.0)) fJawOpen = 0;
  }
  if (--nJawTimer == 0) --nFireRounds;
  const double elapsed = (ticks - nJawTimer) / ticks * 100.0;
  if (nFireRounds != 1 || !(elapsed < 40.0) || !IsFireFrame(nNeckFrame)) return;
  const double heroX = HeroX(*this);
  const double heroY = HeroY(*this);
  const double shotVx = (heroX - nHeadX) / kFireballTicks;
  const double shotVy = nNeckFrame == kNeckGround ? 0.0 : (nHeadY - heroY) / kFireballTicks;
  PlayAtHead(nSourceLegs, "BossDragonSndFire");
  // Straight, undamped, and through the shelves.
  if (g_lpNutManager)
    g_lpNutManager->ShootAt(nHeadX - 30, nHeadY + 5, shotVx, shotVy, 0.0, 0.0, 1.0, lpSpriteMissile, this, nullptr, 1);
}

int CBossDragon::Burst(int rounds, int resumeStep) {
  if (!fBurst) {
    fBurst = 1;
    nFireRounds = rounds;
    nNeckStep = 0;
    nResumeStep = resumeStep;
  }
  if (nFireRounds == 0) {
    fBurst = 0;
    nNeckStep = nResumeStep;
    return 0;
  }
  return 1;
}

void CBossDragon::Swing() {
  if (nNeckFrame == kNeckTop || nNeckFrame == kNeckStart) {
    AimHead(kAimAtHero);
    nKindFlags = kKindCreature;  // the raised head can be stamped on
    if (Burst(4, nNeckFrame == kNeckTop ? -1 : +1)) Breathe(nFireRounds == 1 ? 55 - 7 * nLives : 15);
    return;
  }
  nKindFlags = kKindHarms;
  if (nNeckFrame != kNeckMiddle) {
    fJawOpen = 0;
    return;
  }
  AimHead(kAimAtHero);
  // Midway the neck pauses either way and then goes on as it came.
  if (Burst(2, nNeckStep)) Breathe(10);
}

void CBossDragon::Lowered() {
  if (!fLowerStarted && !fBottomReached) {
    nNeckFrame = kNeckLowered;
    nNeckStep = 0;
    fLowerStarted = 1;
    nKindFlags = kKindHarms;
  }
  AimHead(kAimLevel);
  if (fLowerStarted && nNeckFrame == kNeckLowered) {
    // Jaw snaps only: the lowered frame is no fire frame.
    if (Burst(3, +1)) Breathe(15);
  }
  if (fBottomReached && nNeckFrame == kNeckLowered) {
    fBottomReached = fLowerStarted = 0;
    fSwing = 1;
    fBurst = 0;
    nNeckFrame = kNeckStart;
    nNeckStep = 1;
    fLowered = 0;
  }
  if (nNeckFrame == kNeckGround) {
    if (!fBottomReached) {
      fBottomReached = 1;
      nKindFlags = kKindCreature;  // the head on the ground can be stamped on, once
    }
    if (Burst(3, -1))
      Breathe(45);  // the last round sends level fireballs along the ground
    else
      nKindFlags = kKindHarms;
  }
}

void CBossDragon::Hide() {
  vx += kSlideStep;
  dSlide += vx;
  if (dSlide > kSlideAway) {
    vx = 0.0;
    dSlide = kSlideAway;
    fHiding = 0;
    fHidden = 1;
    fJawOpen = 0;
    PlayAtHead(nSourceMouth, "BossDragonSndHide");
  }
  if (nLives == 0) {
    fHidden = 0;
    fBossDefeated = 1;
    g_fDragonDefeated = 1;
    g_fLevelChangeRequest = 1;
    g_nExitStartFrame = 0;
    g_nExitSteps = 1;
  }
}

void CBossDragon::Show() {
  vx += kSlideStep;
  dSlide -= vx;
  if (dSlide < 0.0) {
    fBottomReached = 1;
    fLowered = 1;
    vx = 0.0;
    dSlide = 0.0;
    fHidden = 0;
    nKindFlags = kKindHarms;
    PlayAtHead(nSourceMouth, "BossDragonSndShow");
  }
}
