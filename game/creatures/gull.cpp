/*
 * Drives one gull through its ticks, with y growing downward and vy counted upward. Run applies
 * one of four states: a carried gull is shown without being moved, a dead one only falls, and
 * otherwise GullTerrain runs before StunnedStep or FlyingStep, because it sets the fOnGround and
 * fFaceLeft they read. The missile has a position of its own, shifted by Run and FlyingStep and
 * set afresh by HangMissile. DropMissile gives it up, and fMissileReleased then keeps it from
 * being drawn or dropped again.
 */
#include "creatures/gull.h"

#include <cmath>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/terrain_moves.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/item_manager.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"
#include "objects/power_up_manager.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

// A rebound turns the speed round and keeps part of it: vx 3 becomes -2 with the left factor and
// about -2.3 with the right one.
constexpr double kLeftRebound = -0.6666666666666666;
constexpr double kRightRebound = -0.7692307692307692;
constexpr int kGullFootPass = kKindDoor | kKindCheckPoint | kKindRope;  // 0x400024
constexpr int kHeadPass = 0x2c;
constexpr int kWaistPass = 0x6c;
constexpr double kSink = 0.4;


}  // namespace

CGull::CGull(Level* level) : CGroundCreature(level) {
  m_lpszLegsSourceMessage = "Gull:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "Gull:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
}

void CGull::Init() {
  qelCIni* ini = g_lpIniStwory;
  // Without the ini the tuning fields keep the values they had.
  if (!ini) return;
  // Speeds and gains in pixels a tick, within a tile; Breaks is the part of the speed kept a
  // tick. A take-off speed of 0 would never bring the gull back to its height.
  constexpr const char* kFile = "Stwory.ini";
  dJumpPower = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "JumpPower", 8.0, 0.0, 16.0);
  dMyWeight = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "Weight", 1.0, 0.0, 48.0);
  dStunJumpPower = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "StunJumpPower", 4.0, 0.0, 16.0);
  dKillJumpPower = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "KillJumpPower", 6.0, 0.0, 16.0);
  dGravity = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "Gravity", 0.5, 0.0, 16.0);
  dAcceleration = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "Acceleration", 0.1, 0.0, 16.0);
  dBreaks = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "Breaks", 0.98, 0.0, 1.0);
  dTakeOffSpeed = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "TakeOffSpeed", 1.0, 0.1, 16.0);
  dFlip = BoundedIniFloat(*ini, kFile, "Gull.Ruch", "Flip", 4.0, 0.0, 16.0);
  MyShadowSize = StworyShadowSize(*ini, "Gull.Shadow", 50);
}

void CGull::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                 Sprite* const* sprites, CSoundLabels* sounds, int missileLink, int missileX, int missileY,
                 Sprite* missileSprite, int bomb) {
  // The slots past the gull's own six sprites stay null.
  Sprite* slots[kSprites + 4] = {};
  for (int i = 0; i < kSprites; ++i) slots[i] = sprites[i];
  dHomeY = py;
  nDropTimer = 0;
  fMissileReleased = fInWater = 0;
  nMissileLink = missileLink;
  lpMissileSprite = missileSprite;
  // Only the distance to the missile's record is kept, not its side: a gull at 300 with the record
  // at 285 stores 15, and HangMissile picks the side from the facing.
  dMissileDX = std::fabs(std::trunc(missileX - px));
  dMissileDY = std::fabs(std::trunc(missileY - py));
  fBombCarrier = bomb ? 1 : 0;
  nDropDelay = fBombCarrier ? kBombDelay : kNutDelay;
  Place(recordNumber, px, py, aux, resist, displayPriority, slots, sounds);
  // Reads x, y and fFaceLeft, so it has to follow Place.
  HangMissile();
}

void CGull::HangMissile() {
  dMissileX = fFaceLeft ? x - dMissileDX : x + dMissileDX;
  dMissileY = y + dMissileDY;
}

int CGull::Silent(int source) { return KezoSoundRuler::IsSourcePlaying(source) ? 0 : 1; }

// Callers test fMissileReleased first. A nut is shot from the pool with this gull as its last
// argument, while a bomb is built from the linked record; armed matters for the bomb alone.
void CGull::DropMissile(double pvx, double pvy, int sound, int armed) {
  if (!fBombCarrier) {
    if (g_lpNutManager) g_lpNutManager->Shoot(dMissileX, dMissileY, pvx, pvy, lpMissileSprite, this);
  } else if (g_lpItemManager) {
    g_lpItemManager->builder(nMissileLink, Pixel(dMissileX), Pixel(dMissileY), pvx, pvy, armed);
  }
  if (sound) PlayLegs("SndGullShoot");
  fMissileReleased = 1;
}

int CGull::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nLegsSource, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nMouthSource, Pixel(x), Pixel(y));
  if (!fCarriedByKezo) {
    // A bounce found by GullTerrain waits here for a tick, so that the landing move is finished
    // before the gull goes up again.
    if (dBounce != 0.0) {
      vy = dBounce;
      dBounce = 0.0;
    }
    if (fDead) {
      // Clearing fDropPending keeps later dead ticks from shooting another power-up.
      if (fDropPending) {
        if (g_lpPowerUpManager) g_lpPowerUpManager->Shoot(kDropTable, idWLevelu, x, y - 20.0, vx * 0.5, vy, this);
        fDropPending = 0;
      }
      vx *= kDrag;
      vy -= dGravity;
      x += vx;
      y -= vy;
    } else {
      if (fDrowning) {
        y += kSink;
      } else {
        GullTerrain(platforms, actors);
        if (fInWater) {
          if (!fMissileReleased) DropMissile(vx, vy, 1, 1);
          y += kSink;
        }
        if (fStunned)
          StunnedStep();
        else
          FlyingStep();
      }
      x += vx;
      dMissileX += vx;
      y -= vy;
      dMissileY -= vy;
      // Stops the last creep of a slide. The comparisons are strict, so a gull starting from rest,
      // whose first vx equals dAcceleration, still gets going.
      if (vx != 0.0 && vx > -dAcceleration && vx < dAcceleration) vx = 0.0;
      // Holds for one tick only; GullTerrain has to find the ground again.
      fOnGround = 0;
    }
  }
  Dsplay();
  if (!fDead && actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  ++nFrame;
  // Only a nut gull gets here a second time with a missile. The timer restarts too, or the new nut
  // would fall as soon as the old delay was found expired.
  if (fMissileReleased && !fStunned && !fBombCarrier && IsOutOfView(lpSprite, x, y, 50.0, 25.0)) {
    HangMissile();
    fMissileReleased = 0;
    nDropTimer = 0;
  }
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CGull::FlyingStep() {
  if (Silent(nMouthSource)) PlayMouth("SndGullFly");
  if (!fFaceLeft) {
    // The speed stays below dSpeed, since a step that would reach it is not taken.
    if (vx + dAcceleration < dSpeed) vx += dAcceleration;
  } else if (vx - dAcceleration > -dSpeed) {
    vx -= dAcceleration;
  }
  if (y != dHomeY) {
    // Within one step of its height the gull settles there with its take-off call, once its
    // feet source is free; until then it keeps stepping round its height.
    if (y > dHomeY - dTakeOffSpeed && y < dHomeY + dTakeOffSpeed && Silent(nLegsSource)) {
      PlayLegs("SndGullTakeOff");
      // Moves the missile by the same jump, and must come before y is overwritten.
      dMissileY += dHomeY - y;
      y = dHomeY;
    }
    // Both tests run in one tick: with a height of 200 and a step of 1, y 200.5 goes to 199.5 and
    // back to 200.5 while the feet source is busy.
    if (y > dHomeY) {
      y -= dTakeOffSpeed;
      dMissileY -= dTakeOffSpeed;
    }
    if (y < dHomeY) {
      y += dTakeOffSpeed;
      dMissileY += dTakeOffSpeed;
    }
  }
  // The timer must pass the delay, so with 200 the nut goes on the first flying tick that finds
  // 201. It leaves at four times the gull's speed.
  if (!fMissileReleased && nDropTimer > nDropDelay)
    DropMissile(vx * 4.0, vy, 1, 1);
  else
    ++nDropTimer;
}

void CGull::StunnedStep() {
  if (!fOnGround) {
    vx *= dBreaks;
    vy -= dGravity;
    // Caps the fall: with a JumpPower of 8, vy never goes below -8 here.
    if (vy < -dJumpPower) vy = -dJumpPower;
    if (Silent(nMouthSource)) PlayMouth("SndGullStun");
  } else {
    vx *= kSlowDown;
  }
  if (nStunCounter > nStunTime) {
    // FlyingStep does not touch vy, so a leftover fall speed would go on pulling the gull off its
    // height.
    vy = 0.0;
    fStunned = 0;
    nKindFlags = kKindCreature;
    nRunPriority = 8;
    // Takes back the 250 that Hit added.
    nDisplayPriority -= 250;
    fFaceLeft = g_lpKezo && g_lpKezo->dX > x ? 1 : 0;
  }
  ++nStunCounter;
}

void CGull::GullTerrain(Cmanager* platforms, Cmanager* actors) {
  // lpBelow is still last tick's support here; a stunned gull rides along with it before the new
  // probe replaces it.
  if (fStunned && lpBelow) MoveBy(lpBelow->GetVX(), lpBelow->GetVY());
  lpBelow = nullptr;
  const FeetProbe feet = ProbeFeet(platforms, x, y, 3.0, vx, vy, kGullFootPass, y - 4.0, 0);
  CTheGame* const footLeft = feet.left;
  CTheGame* const footRight = feet.right;
  CTheGame* point = feet.point && feet.point->GetFlags() != kGullFootPass ? feet.point : nullptr;
  double dx = feet.dx;
  if (footLeft) lpBelow = footLeft;
  // With both feet on something, the right one decides belowKind.
  if (footRight) lpBelow = footRight;
  const int belowKind = lpBelow ? lpBelow->GetFlags() : 0;
  // The four probes share dx and head by address, so each starts from what the one before left.
  // For a gull at (100, 200) they start from x 93 and 107, at height 185 for the head and 190 for
  // the waist.
  double head = vy;
  double px = x - 7.0, py = y - 15.0;
  CTheGame* headLeft = ProbeMove(&px, &py, &dx, &head, platforms, kHeadPass, 1.0);
  px = x + 7.0;
  CTheGame* headRight = ProbeMove(&px, &py, &dx, &head, platforms, kHeadPass, 1.0);
  px = x - 7.0;
  py = y - 10.0;
  CTheGame* waistLeft = ProbeMove(&px, &py, &dx, &head, platforms, kWaistPass, 1.0);
  px = x + 7.0;
  CTheGame* waistRight = ProbeMove(&px, &py, &dx, &head, platforms, kWaistPass, 1.0);

  if (fStunned) {
    if (lpBelow && (belowKind & kKindCarrier)) SplitPosition(lpBelow, &x, &y);
    // Sliding into a creature knocks it over; the gull bounces back and lives.
    if (vx != 0.0 && actors && lpSprite) {
      bool bounced = false;
      for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *lpSprite, Frame(), 0); owner && *owner; ++owner) {
        auto* other = static_cast<CTheGame*>(*owner);
        if (other == this) continue;
        // The gull turns round once, however many creatures it strikes; only a Kill that returns
        // nonzero counts.
        if (other->Kill(-vx) && !bounced) {
          bounced = true;
          vx *= kLeftRebound;
        }
      }
    }
    if (footLeft || footRight) {
      // This kind of shelf acts as water: Run sinks the gull from now on, and dropping point keeps
      // it from being lifted out.
      if (belowKind == kKindAnimatedShelf) {
        fInWater = 1;
        point = nullptr;
      }
      fOnGround = 1;
      if (vy < 0.0) {
        // Half the landing speed comes back if it is at least 1.1 times gravity. With gravity 0.5
        // the limit is 0.55: vy -6 bounces at 3, while vy -1 would give 0.5 and comes to rest.
        dBounce = vy * -0.5;
        if (dBounce <= -1.1 * dGravity || dBounce >= 1.1 * dGravity) {
          vy = head;
          PlayLegs("SndGullGround");
        } else {
          dBounce = 0.0;
          vy = 0.0;
        }
      }
      if (point) LiftOutOfGround(platforms, x, &y);
    }
  }

  const bool flying = !fStunned;
  // In flight a foot contact counts as a wall to turn from; for a stunned gull it is ground and
  // was handled above.
  const bool rightBlocked = waistRight || headRight || (flying && footRight);
  const bool leftBlocked = waistLeft || headLeft || (flying && footLeft);
  if (!rightBlocked && !leftBlocked) return;
  if (fInWater) fDrowning = 1;
  // Takes the probed move here; a flying gull's vx is then cleared so that Run does not add the
  // full speed as well.
  x += dx;
  if (fStunned) {
    vx *= rightBlocked ? kRightRebound : kLeftRebound;
    return;
  }
  vx = 0.0;
  // Blocked on both sides, the gull turns left.
  const int faceLeft = rightBlocked ? 1 : 0;
  if (faceLeft != fFaceLeft) {
    fFaceLeft = faceLeft;
    dMissileX = fFaceLeft ? x - dMissileDX : x + dMissileDX;
  }
}

void CGull::Dsplay() {
  DisplayStep();
  if (fMissileReleased || !lpMissileSprite) return;
  // Hit releases the missile before it stuns, so a gull picked up in that state has none left to
  // draw.
  qelCHECK_TEXT(!fCarriedByKezo, "!fCarriedByKezo",
                "UWAGA ERROR!!!! CGull::Dsplay - cos jest nie tak z 'fNegujIloczyn'!!!", qelMsgAssertionFailed);
  WpiszSieDoDisplay(nDisplayPriority + 1, Pixel(dMissileX), Pixel(dMissileY), lpMissileSprite, 0, 0);
}

// Strength must exceed dResist to kill: against 10, a hit of 10 stuns and 11 kills.
int CGull::Hit(double hitVx, double strength) {
  if (strength > dResist) return Kill(hitVx);
  // A second hit neither restarts the stun nor raises the display priority by another 250.
  if (fStunned) return 2;
  if (!fMissileReleased) DropMissile(vx, vy, 0, 0);
  vy = dStunJumpPower;
  vx = hitVx * 0.5;
  nStunCounter = 0;
  fStunned = 1;
  nKindFlags = kKindAttacked;
  nRunPriority = 9;
  nDisplayPriority += 250;
  return 2;
}

// The missile falls with half the knock-back and half the upward speed, silently and unarmed. The
// result 1 is what a sliding gull's strike test looks for.
int CGull::Kill(double knockBackVx) {
  vx = knockBackVx;
  vy = dKillJumpPower;
  fDead = 1;
  nFrame = 0;
  if (!fMissileReleased) DropMissile(vx * 0.5, dKillJumpPower * 0.5, 0, 0);
  PlayMouth("SndGullDie");
  return 1;
}

void CGull::Throw(Cmanager*, int dir, double a, double b) {
  vy = dFlip;
  fCarriedByKezo = 0;
  // The stun time starts over, so the gull stays down for the throw.
  nStunCounter = 0;
  fFirstCarry = 1;
  // Carrying raised the run priority; it comes down again as for every creature.
  nRunPriority -= 20000;
  // b is added to the throw speed on either side: a 5 and b 1 give -4 with dir set and 6 without.
  vx = dir ? b - a : a + b;
}

int CGull::WakeUp() {
  if (fDead) return kRunParked;
  // Waking turns the gull towards the hero, unlike the end of a stun; with no hero it faces left.
  fFaceLeft = !g_lpKezo || g_lpKezo->dX <= x ? 1 : 0;
  lpSprite = m_apSprites[WalkSlot(fFaceLeft)];
  HangMissile();
  nParkCountdown = kParkTicks;
  return nRunPriority;
}
