/*
 * Runs the clam through a repeating cycle of walk, watch, attack and second watch, held in
 * fWatching, fAttacking and nFrame. WalkStep acts for the current state and starts the first
 * watch; ChooseSprite picks the sprite and also makes the later changes of state, once nFrame has
 * run past the animation. fAttacking stays set through the second watch, which is how ChooseSprite
 * tells the two watches apart. OnPlaced copies the missile's data out of the linked ring, and Spit
 * launches from those copies.
 */
#include "creatures/small_clam.h"

#include <cmath>

#include "base/game_random.h"
#include "base/globals.h"
#include "creatures/shot_ring.h"
#include "hero/kezo.h"
#include "objects/nut_manager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kSinkDrag = 0.9523809523809523;  // 1 / 1.05
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kLevelBand = 100.0;              // the hero within this height is level with it

// Gives 50 to 199 for a non-negative random number, as the remainder runs from 0 to 149.
int DrawWalkTime() { return 50 + GameRandom() % 150; }

}  // namespace

CSmallClam::CSmallClam(Level* level) : CGroundCreature(level, 1) {
  m_lpszLegsSourceMessage = "SmallClam:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "SmallClam:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
  m_nSprites = kSlots;
  m_rules = WatcherRules();
}

void CSmallClam::Init() {
  // Speeds and gains in pixels a tick up to a tile; Break is the part of the speed a
  // stunned tick keeps.
  ReadTuning("SmallClam.Ruch", "SmallClam.Shadow", 50,
             {{"JumpPower", &dJumpPower, 8.0, 0.0, 16.0},
              {"Gravity", &dGravity, 0.5, 0.0, 16.0},
              {"XAcceleration", &dXAcceleration, 0.1, 0.0, 16.0},
              {"Weight", &dMyWeight, 1.0, 0.0, 48.0},
              {"Break", &dBreak, 0.9, 0.0, 1.0},
              {"StunJumpPower", &dStunJumpPower, 4.0, 0.0, 16.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.0, 16.0},
              {"Podrzut", &dFlip, 5.0, 0.0, 16.0}});
}

void CSmallClam::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                      Sprite* const* sprites, CSoundLabels* sounds) {
  Place(recordNumber, px, py, aux, resist, displayPriority, sprites, sounds);
}

void CSmallClam::OnPlaced() {
  fWatching = fAttacking = fShotFired = 0;
  nWalkCounter = 0;
  nWatchCount = 1;
  nWalkTime = DrawWalkTime();
  SShotRing ring;
  ReadShotRing(lpLevel ? lpLevel : g_lpLevel, idWLevelu, x, y,
               "CSmallClam::Init:  UWAGA!!!   niezlinkowana malza  (x=%d,y=%d)  !!!", &ring);
  lpMissileSprite = ring.sprite;
  dMouthDX = ring.offsetX;
  dMouthDY = ring.offsetY;
  dMissileVX = ring.vx;
  dMissileVY = ring.vy;
}

// Both comparisons are strict: a hero at the same x, or no hero at all, counts as not behind.
int CSmallClam::HeroBehind() const {
  if (!g_lpKezo) return 0;
  return fFaceLeft ? g_lpKezo->dX > x : g_lpKezo->dX < x;
}

void CSmallClam::Sink() {
  // y grows downward while vy is positive upward, so this line lowers the clam and a positive vy
  // below raises it.
  y += 0.4;
  vx *= kSinkDrag;
  vy *= kTwoThirds;
  x += vx;
  y -= vy;
}

void CSmallClam::WaterRule(CTheGame*, CTheGame*) {
  fDrowning = 1;
  fAttacking = 0;
  SinkIntoWater();
}

void CSmallClam::OnRecover() {
  fWatching = 1;
  nFrame = 0;
  nWalkCounter = 0;
  fFaceLeft = HeroFacesLeftOf(x);
}

void CSmallClam::OnDeadTick() {
  if (nFrame == 0) PlayMouth(KilledLabel());
}

void CSmallClam::Spit() {
  // The speed is cut to whole pixels and loses its sign before the faced side gives it a new one,
  // because the result is stored back for the next shot: -3.7 becomes 3 when facing right.
  const double magnitude = std::fabs(std::trunc(dMissileVX));
  dLaunchX = fFaceLeft ? x - dMouthDX : x + dMouthDX;
  dLaunchY = y - dMouthDY;
  dMissileVX = fFaceLeft ? -magnitude : magnitude;
  if (g_lpNutManager && lpMissileSprite)
    g_lpNutManager->Shoot(dLaunchX, dLaunchY, dMissileVX, dMissileVY, lpMissileSprite, this);
  PlayMouth("SmallClamSndAtak");
}

void CSmallClam::WalkStep() {
  const int frames = Phases(lpSprite);
  if (fWatching) {
    if (nFrame % 40 == 1) PlayLegs("SmallClamSndNiuch");
    vx = 0.0;
    // Clearing the flag here readies the single shot of the attack that follows the watch.
    fShotFired = 0;
    return;
  }
  if (fAttacking) {
    const bool level = g_lpKezo && g_lpKezo->dY - kLevelBand < y && y < g_lpKezo->dY + kLevelBand;
    // With 9 phases the shot falls on nFrame 4; if the hero is not level at that moment, this
    // attack passes without a missile.
    if (!fShotFired && nFrame == frames / 2 && level) {
      Spit();
      fShotFired = 1;
    }
    return;
  }
  if (nFrame % frames == 0) PlayLegs("SmallClamSndTup");
  if (nWalkCounter > nWalkTime && nFrame % frames == frames - 1) {
    fWatching = 1;
    nFrame = 0;
    nWalkTime = DrawWalkTime();
  }
  if (fFaceLeft) {
    // A step that would reach dSpeed is skipped, so walking speed settles just below it.
    if (vx - dXAcceleration > -dSpeed) vx -= dXAcceleration;
  } else {
    if (vx + dXAcceleration < dSpeed) vx += dXAcceleration;
  }
}

void CSmallClam::ChooseSprite() {
  const int left = fFaceLeft;
  if (fDead) {
    lpSprite = m_apSprites[DieSlot(left)];
    if (lpSprite && nFrame >= lpSprite->phases) nFrame = lpSprite->phases - 1;
  } else if (fStunned) {
    lpSprite = m_apSprites[StunSlot(left)];
  } else if (fDrowning) {
    lpSprite = m_apSprites[left ? 8 : 9];
  } else if (fWatching) {
    lpSprite = m_apSprites[left ? 2 : 3];
    // With 10 phases, a watch count of 1 ends at nFrame 11 and a count of 2 at 21.
    if (nFrame > nWatchCount * Phases(lpSprite)) {
      nWatchCount = 1;
      fWatching = 0;
      nWalkCounter = 0;
      nFrame = 0;
      if (fAttacking) {
        fAttacking = 0;
        if (HeroBehind()) fFaceLeft = !fFaceLeft;
      } else {
        fAttacking = 1;
      }
    }
  } else if (fAttacking) {
    lpSprite = m_apSprites[left ? 4 : 5];
    if (nFrame > Phases(lpSprite)) {
      fWatching = 1;
      nFrame = 0;
      // A hero behind the clam makes the second watch longer, before the turn toward him.
      if (HeroBehind()) ++nWatchCount;
    }
  } else {
    lpSprite = m_apSprites[WalkSlot(left)];
  }
}

void CSmallClam::AfterFrame() {
  if (!fWatching && !fAttacking) ++nWalkCounter;
}
