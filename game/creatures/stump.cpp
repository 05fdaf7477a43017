/*
 * Runs a creature that sits shut and at intervals charges a hero close in front, opens to shoot a
 * nut, or walks one cycle, then shuts again. Flags hold the state: ShutStep picks the next one,
 * AnimationEnds and the step methods move it on by frame or by nStateCounter, and ChooseSprite
 * turns it into a sprite and ends the open state. Here vy grows upwards, so Run subtracts it from
 * y.
 */
#include "creatures/stump.h"

#include <cmath>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/sound_labels.h"
#include "creatures/shot_ring.h"
#include "hero/kezo.h"
#include "objects/nut_manager.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kSinkDrag = 0.9523809523809523;  // 1 / 1.05
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kReach = 100.0;  // the hero closer in front than this is charged; within this height, level

}  // namespace

CStump::CStump(Level* level) : CGroundCreature(level, 1) {
  m_lpszLegsSourceMessage = "Stump:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "Stump:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
  m_nSprites = kSlots;
  // The assignments below override values of this preset, so they must follow it.
  m_rules = WatcherRules();
  m_rules.footHeight = 3.0;
  m_rules.headOffset = 6.0;
  m_rules.smallBounce = 1.2;
}

void CStump::Init() {
  // Speeds and gains in pixels a tick: a gain may overshoot the walking speed (up to 7.5) by
  // itself, so the gains stay within half a tile; Break is the part of the speed a stunned
  // tick keeps.
  ReadTuning("Stump.Ruch", "Stump.Shadow", 60,
             {{"JumpPower", &dJumpPower, 8.0, 0.0, 16.0},
              {"Gravity", &dGravity, 0.5, 0.0, 16.0},
              {"XAcceleration", &dXAcceleration, 0.6, 0.0, 8.0},
              {"Weight", &dMyWeight, 1.5, 0.0, 48.0},
              {"Break", &dBreak, 0.9, 0.0, 1.0},
              {"StunJumpPower", &dStunJumpPower, 4.0, 0.0, 16.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.0, 16.0},
              {"AttackAcceleration", &dAttackAcceleration, 1.0, 0.0, 8.0},
              {"Podrzut", &dFlip, 5.0, 0.0, 16.0}});
}

void CStump::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                  Sprite* const* sprites, CSoundLabels* sounds) {
  Place(recordNumber, px, py, aux, resist, displayPriority, sprites, sounds);
}

void CStump::OnPlaced() {
  fOpen = fShooting = fFired = fRising = fAttacking = fLowering = fWalking = 0;
  fClosed = 1;
  nRestCounter = nDecisionCount = nStateCounter = 0;
  nAttackTime = 50;
  SShotRing ring;
  ReadShotRing(lpLevel ? lpLevel : g_lpLevel, idWLevelu, x, y,
               "CStump::Init:  UWAGA!!!   niezlinkowany pieniek  (x=%d,y=%d)  !!!", &ring);
  lpNutSprite = ring.sprite;
  dOriginX = ring.startX;
  dOriginY = ring.startY;
  // The offsets are kept apart from the origin because ShootStep works the origin out anew from
  // the stump's place and facing.
  dOriginDX = ring.offsetX;
  dOriginDY = ring.offsetY;
  dShotVX = ring.vx;
  dShotVY = ring.vy;
  lpSprite = m_apSprites[fFaceLeft ? 2 : 3];
}

// While fDrowning stands, Run sinks the stump and skips the terrain probing and the state steps.
void CStump::WaterRule(CTheGame*, CTheGame*) {
  fDrowning = 1;
  fAttacking = 0;
  SinkIntoWater();
}

int CStump::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nLegsSource, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nMouthSource, Pixel(x), Pixel(y));
  // Runs first, so a state changed by a finished animation is acted on in this same tick.
  AnimationEnds();
  if (!fCarriedByKezo) {
    if (dBounce != 0.0 && fStunned) {
      PlayLegs(GroundLabel());
      vy = dBounce;
      // The bounce is used up at once, so one landing throws it up once.
      dBounce = 0.0;
    }
    if (fDead) {
      FallDead();
    } else if (fDrowning) {
      y += 0.4;
      vx *= kSinkDrag;
      vy *= kTwoThirds;
      x += vx;
      y -= vy;
    } else {
      TerrainMove(platforms, actors);
      // fOnGround is cleared at the end of the movement, so the ground must be found anew each
      // tick or gravity applies. The fall speed is capped: with JumpPower 8 and Gravity 0.5, a
      // fall from rest reaches -8 after 16 ticks.
      if (!fOnGround) {
        vy -= dGravity;
        if (vy < -dJumpPower) vy = -dJumpPower;
      }
      if (fStunned) {
        StunStep();
      } else if (fClosed) {
        ShutStep();
      } else {
        if (fAttacking) ChargeStep();
        if (fShooting)
          ShootStep();
        else if (fWalking)
          WalkCycleStep();
      }
      x += vx;
      y -= vy;
    }
    fOnGround = 0;
  }
  Friction();
  DisplayStep();
  if (!fDead && !fCarriedByKezo && actors && lpSprite)
    actors->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  ++nFrame;
  ++nStateCounter;
  // A changed run priority is returned once and takes precedence over the parking test in that
  // tick.
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CStump::AnimationEnds() {
  const int frames = Phases(lpSprite);
  // The shot comes halfway through the opening, at frame 6 of 12. The counter is zeroed so that
  // ShootStep times itself from here.
  if (fOpen && !fFired && nFrame == frames / 2) {
    fShooting = 1;
    fFired = 0;
    nStateCounter = 0;
  }
  if (fRising && nFrame == frames) {
    fRising = 0;
    nFrame = 0;
    nStateCounter = 0;
    fAttacking = 1;
  }
  if (fLowering && nFrame == frames) {
    fLowering = 0;
    fClosed = 1;
  }
}

// Waits and then picks the next state. The rest counter is not reset on shutting but steps past
// the multiple after a decision, so a new rest does not decide at once.
void CStump::ShutStep() {
  if (nRestCounter != 0 && nRestCounter % kDecisionTicks == 0) {
    // The hero's place at the end of its last tick, and its current height.
    const double heroX = g_lpKezo ? g_lpKezo->x : x;
    // Without a hero the height is set 200 below, outside the 100 pixel band, so the stump can
    // only walk.
    const double heroY = g_lpKezo ? g_lpKezo->dY : y + 2.0 * kReach;
    // It turns towards the hero at the third decision and at every second one after that: 3, 5, 7.
    if (nDecisionCount == 2) {
      fFaceLeft = x < heroX ? 0 : 1;
      nDecisionCount = 0;
    }
    ++nDecisionCount;
    const bool inFront = (heroX > x && heroX - kReach < x && !fFaceLeft) || (heroX < x && heroX + kReach > x && fFaceLeft);
    const bool level = heroY - kReach < y && y < heroY + kReach;
    fClosed = 0;
    if (inFront && level)
      fRising = 1;
    else if (GameRandom() % 2 == 1 && level)
      fOpen = 1;
    else
      fWalking = 1;
    // While shut the frame is pinned to the last one, so the new state needs a fresh count.
    nFrame = 0;
  }
  vx = 0.0;
  fFired = 0;
  ++nRestCounter;
}

void CStump::StunStep() {
  // Counted from 0, a stun time of 100 ends on the 102nd tick, because the counter must exceed it.
  if (nStunCounter > nStunTime) {
    fStunned = 0;
    fClosed = 1;
    nFrame = 0;
    nStateCounter = 0;
    nKindFlags = kKindCreature;
    nRunPriority = 8;
    nDisplayPriority -= 250;
    fFaceLeft = HeroFacesLeftOf(x);
  } else {
    ++nStunCounter;
  }
  Friction();
}

void CStump::WalkCycleStep() {
  const int frames = Phases(lpSprite);
  // Frame 0 is excluded, or the walk would end as it starts.
  if (nFrame != 0 && nFrame % frames == 0) {
    fClosed = 1;
    fWalking = fAttacking = fFired = 0;
    nFrame = nStateCounter = 0;
  }
  if (fFaceLeft) {
    // The gain is added only if the result stays below dSpeed: at speed 2 and gain 0.5, friction
    // aside, vx stops at 1.5.
    if (vx - dXAcceleration > -dSpeed) vx -= dXAcceleration;
  } else {
    if (vx + dXAcceleration < dSpeed) vx += dXAcceleration;
  }
}

void CStump::ShootStep() {
  if (!fFired) {
    dOriginX = fFaceLeft ? x - dOriginDX : x + dOriginDX;
    dOriginY = y - dOriginDY;
    // The fraction is dropped and the sign comes from the facing: 3.7 and -3.7 both give 3, or -3
    // facing left.
    const double magnitude = std::fabs(std::trunc(dShotVX));
    dShotVX = fFaceLeft ? -magnitude : magnitude;
    if (g_lpNutManager && lpNutSprite) g_lpNutManager->Shoot(dOriginX, dOriginY, dShotVX, dShotVY, lpNutSprite, this);
    PlayMouth("SndStumpShoot");
    // Stays set until ShutStep clears it or the opening animation ends, so one opening fires one
    // nut.
    fFired = 1;
  }
  if (nStateCounter != 0 && nStateCounter % kShotTicks == 0) {
    fShooting = fOpen = 0;
    fClosed = 1;
  }
}

void CStump::ChargeStep() {
  // Started again only once the mouth source is silent, so the sound is not cut off each tick.
  if (!KezoSoundRuler::IsSourcePlaying(nMouthSource)) PlayMouth("SndStumpAttack");
  if (nStateCounter != 0 && nAttackTime > 0 && nStateCounter % nAttackTime == 0) {
    fAttacking = 0;
    nFrame = 0;
    fLowering = 1;
    // The next charge lasts 50 to 99 ticks.
    nAttackTime = 50 + GameRandom() % 50;
  }
  if (fFaceLeft) {
    // The test uses the walking gain but the step adds the attack gain: with dSpeed 3 and gains
    // 0.5 and 1, a speed of 2.25 goes to 3.25 and then gains no more.
    if (vx - dXAcceleration > -dSpeed) vx -= dAttackAcceleration;
  } else {
    if (vx + dXAcceleration < dSpeed) vx += dAttackAcceleration;
  }
}

int CStump::Hit(double hitVx, double strength) {
  // A strength equal to dResist does not kill.
  if (strength > dResist) {
    PlayMouth(KilledLabel());
    return Kill(hitVx);
  }
  // ChooseSprite tests most of these flags before fStunned, so one left set would hide the stun
  // sprite.
  if (!fStunned) fOpen = fWalking = fClosed = fFired = fRising = fLowering = 0;
  return CGroundCreature::Hit(hitVx, strength);
}

// The order of the tests decides which sprite wins when several flags are set.
void CStump::ChooseSprite() {
  const int left = fFaceLeft;
  if (fOpen) {
    lpSprite = m_apSprites[left ? 8 : 9];
    if (nFrame == Phases(lpSprite) - 1) {
      fOpen = fFired = fShooting = 0;
      fClosed = 1;
    }
  } else if (fClosed) {
    lpSprite = m_apSprites[left ? 4 : 5];
    // Shut is the last frame of the same sprites that lowering uses, so the change from lowering
    // shows no jump.
    nFrame = Phases(lpSprite) - 1;
  } else if (fAttacking) {
    lpSprite = m_apSprites[left ? 0 : 1];
  } else if (fDead) {
    lpSprite = m_apSprites[DieSlot(left)];
    // The dead sprite runs once and holds its last frame.
    if (lpSprite && nFrame >= lpSprite->phases) nFrame = lpSprite->phases - 1;
  } else if (fRising) {
    lpSprite = m_apSprites[left ? 2 : 3];
  } else if (fLowering) {
    lpSprite = m_apSprites[left ? 4 : 5];
  } else if (fStunned) {
    lpSprite = m_apSprites[StunSlot(left)];
  } else if (fWalking) {
    lpSprite = m_apSprites[WalkSlot(left)];
    const int frames = Phases(lpSprite);
    // With 12 frames the left step sounds at frame 0 and the right at 6. The test on frames / 2
    // avoids a modulo by zero for a single frame.
    if (nFrame % frames == 0)
      PlayLegs("SndStumpTupL");
    else if (frames / 2 > 0 && nFrame % (frames / 2) == 0)
      PlayLegs("SndStumpTupR");
  }
}
