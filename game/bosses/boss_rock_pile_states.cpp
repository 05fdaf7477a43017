// The rock pile's states: one handler a tick, the first set flag in the order die, punch,
// wait, throw, go to sleep, sleep, wake up, hurt, jump. Each plays its sound on its entry
// tick and does nothing else then; transitions happen at the end of an animation cycle.
#include "base/camera.h"
#include "base/game_random.h"
#include "base/globals.h"
#include "base/level_readers.h"
#include "base/sprite_labels.h"
#include "bosses/boss_rock_pile.h"
#include "bosses/boss_rock_pile_manager.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"

void CBossRockPile::RunState() {
  if (fDie)
    Dying();
  else if (fPunch)
    Punching();
  else if (fWait)
    Waiting();
  else if (fThrow)
    Throwing();
  else if (fGoSleep)
    GoingToSleep();
  else if (fSleep)
    Sleeping();
  else if (fWakeUp)
    WakingUp();
  else if (fHurt)
    Hurting();
  else if (fJump)
    Jumping();
}

void CBossRockPile::Waiting() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossRockPileSndWait");
    return;
  }
  if (!IsCycleEnd()) return;
  if (IsHeroNear()) {
    fWait = 0;
    fPunch = 1;
    ChooseStateSprite();
  } else if (nWaitRepeats > 0) {
    --nWaitRepeats;
    ChooseSprite(nullptr);
  } else if (GameRandom() % 2 == 0) {
    fWait = 0;
    fThrow = 1;
    ChooseStateSprite();
  } else {
    ChooseSprite(nullptr);
  }
}

void CBossRockPile::Punching() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossRockPileSndPunch");
    return;
  }
  if (!IsCycleEnd()) return;
  if (!IsHeroNear()) {
    fPunch = 0;
    nPunchCount = 0;
    fWait = 1;
  } else if (nPunchCount == nPunchesBeforeThrow) {
    nPunchCount = 0;
    fPunch = 0;
    fThrow = 1;
  } else {
    ++nPunchCount;
  }
  ChooseStateSprite();
}

void CBossRockPile::Throwing() {
  if (!fHeroSeen && DistanceToHero(x, y) < kSeeRange) fHeroSeen = 1;
  if (!fHeroSeen) {
    // Called off before its sound: the hero has never come in sight.
    fThrow = 0;
    fWait = 1;
    ChooseStateSprite();
    return;
  }
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossRockPileSndThrow");
    return;
  }
  // The throwing frame lasts nFrameDelay + 1 ticks: a rock leaves on each.
  if (nFrame == FrameCount() / 2) ThrowRock();
  if (!IsCycleEnd()) return;
  ++nThrowCount;
  fThrow = 0;
  if (IsHeroNear()) {
    fPunch = 1;
  } else if (nThrowCount >= nThrowsBeforeSleep) {
    fGoSleep = 1;
    nThrowCount = 0;
    nKindFlags = kKindAsleep;
  } else {
    fWait = 1;
  }
  ChooseStateSprite();
}

void CBossRockPile::ThrowRock() {
  if (!g_lpNutManager) return;
  const double heroX = g_lpKezo ? g_lpKezo->dX : x;
  const double heroY = g_lpKezo ? g_lpKezo->dY : y;
  g_lpNutManager->ShootAt(x - dxPoc, y - dyPoc, heroX, heroY - 20.0, dxSpeed, dRockGravity, dRockBreaks,
                          SpriteOf("BossRockPileSprRock"), this, nullptr, 0);
}

void CBossRockPile::GoingToSleep() {
  if (IsEntryTick()) {
    PlayOn(nSourceLegs, "BossRockPileSndGoSleep");
    return;
  }
  if (!IsCycleEnd()) return;
  fGoSleep = 0;
  fSleep = 1;
  fVulnerable = 1;
  ChooseStateSprite();
}

void CBossRockPile::Sleeping() {
  if (IsEntryTick()) {
    PlayOn(nSourceLegs, "BossRockPileSndSleep");
    return;
  }
  if (!IsCycleEnd()) return;
  ChooseSprite(nullptr);
  if (GameRandom() % 3 == 0) {
    fSleep = 0;
    fWakeUp = 1;
    ChooseStateSprite();
  }
}

void CBossRockPile::WakingUp() {
  if (IsEntryTick()) {
    PlayOn(nSourceLegs, "BossRockPileSndWakeUp");
    return;
  }
  if (!IsCycleEnd()) return;
  fWakeUp = 0;
  if (IsHeroNear())
    fPunch = 1;
  else
    fWait = 1;
  nKindFlags = kKindAwake;
  fVulnerable = 0;
  ChooseStateSprite();
}

// Forward from frame 0 to nHitPause, then backward to 0, then the jumps.
void CBossRockPile::Hurting() {
  if (IsEntryTick() && !fBackward) {
    PlayOn(nSourceLegs, "BossRockPileSndHit");
    return;
  }
  if (nHitPause == 0) return;
  // A hurt sprite too short for the turning frame turns back at its last frame.
  const int turn = nHitPause < FrameCount() ? nHitPause : FrameCount() - 1;
  if (fBackward && nFrame <= 0) {
    fHurt = 0;
    fJump = 1;
    nJumpCount = 0;
    fBackward = 0;
    ChooseStateSprite();
  } else if (nFrame >= turn) {
    fBackward = 1;
  }
}

void CBossRockPile::Jumping() {
  if (IsEntryTick()) {
    PlayOn(nSourceLegs, "BossRockPileSndJump");
    return;
  }
  if (nFrame == 3 * FrameCount() / 4 && g_lpCamera) g_lpCamera->Hold();
  if (!IsCycleEnd()) return;
  if (g_lpBossRockPileManager) g_lpBossRockPileManager->FallStalaktyt(nStalactitesPerLanding);
  if (nJumpCount == nJumpLimit) {
    fJump = 0;
    nWaitRepeats = nWaitRepeatsAfterJumps;
    ++nThrowsBeforeSleep;
    fWait = 1;
    ++nJumpLimit;
  } else {
    ++nJumpCount;
  }
  ChooseStateSprite();
}

// The last frame is held for the rest of the level; each time the held frame's time runs
// out the defeated flow runs again (the jingle first, the level's music back later).
void CBossRockPile::Dying() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossRockPileSndDie");
    return;
  }
  if (!IsCycleEnd()) return;
  nFrame = FrameCount() - 1;
  DefeatedFlow("SndBossDefeated", 0);
}
