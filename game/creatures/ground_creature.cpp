/*
 * Moves, draws and ends the walking creatures. Run probes the terrain, applies gravity, walking or
 * friction, moves the body, then draws it and writes it into the actor map; dead, drowning and
 * carried creatures skip the terrain. Hit, Kill, Carry and Throw only set flags, speeds and
 * priorities, which the next Run acts on. Positive vy points up while y grows downward, hence y -=
 * vy throughout.
 */
#include "creatures/ground_creature.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/terrain_moves.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kProbeMask = 0x2c;


}  // namespace

CGroundCreature::CGroundCreature(Level* level, int legsFirst) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  if (legsFirst) {
    nLegsSource = ObjectSound::TakeSource();
    nMouthSource = ObjectSound::TakeSource();
  } else {
    nMouthSource = ObjectSound::TakeSource();
    nLegsSource = ObjectSound::TakeSource();
  }
}

CGroundCreature::~CGroundCreature() {
  [[maybe_unused]] int nReleaseSourceResult = ObjectSound::ReleaseSource(nLegsSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", m_lpszLegsSourceMessage,
                qelMsgAssertionFailed);
  nReleaseSourceResult = ObjectSound::ReleaseSource(nMouthSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", m_lpszMouthSourceMessage,
                qelMsgAssertionFailed);
}

// A missing hero, or one exactly at px, counts as being on the left.
int CGroundCreature::HeroFacesLeftOf(double px) const { return !g_lpKezo || g_lpKezo->dX <= px ? 1 : 0; }

void CGroundCreature::Place(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                            Sprite* const* sprites, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  vx = vy = 0.0;
  // aux counts half pixels a tick: 3 gives 1.5.
  dSpeed = aux * 0.5;
  dResist = resist;
  nDisplayPriority = displayPriority;
  for (int i = 0; i < m_nSprites && i < kMaxSprites; ++i) m_apSprites[i] = sprites[i];
  m_lpSounds = sounds;
  dBounce = 0.0;
  fOnGround = fThrown = fStunned = fDead = fDrowning = fCarriedByKezo = 0;
  nCarryDir = 0;
  fMirror = 0;
  fFirstCarry = 1;
  // Allows one drop per placement; a kind whose table is 0 has none.
  fDropPending = DropTable() > 0 ? 1 : 0;
  nStunCounter = 0;
  nStunTime = kStunTime;
  nFrame = 0;
  lpBelow = nullptr;
  nKindFlags = kKindCreature;
  nRunPriority = nLastRunPriority = 8;
  fFaceLeft = HeroFacesLeftOf(x);
  lpSprite = m_apSprites[WalkSlot(fFaceLeft)];
  // Comes after the common reset, so a kind can change any of these values, and before lpSprite is
  // used.
  OnPlaced();
  if (lpSprite) WpiszSieDoRun(8, Pixel(x), Pixel(y), lpSprite, 0, this, 0);
}

int CGroundCreature::Phases(const Sprite* sprite) { return SpriteFrames(sprite); }

int CGroundCreature::Frame() const {
  const int frames = SpriteFrames(lpSprite);
  // The second modulo keeps a negative nFrame in range: -1 of 4 frames gives 3.
  return ((nFrame % frames) + frames) % frames;
}

void CGroundCreature::PlayLegs(const char* label) {
  if (m_lpSounds) m_lpSounds->Play(label, Pixel(x), Pixel(y), nLegsSource);
}

void CGroundCreature::PlayMouth(const char* label) {
  if (m_lpSounds) m_lpSounds->Play(label, Pixel(x), Pixel(y), nMouthSource);
}

int CGroundCreature::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nLegsSource, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nMouthSource, Pixel(x), Pixel(y));
  if (!fCarriedByKezo) {
    // TerrainMove stored this bounce when the creature landed on an earlier tick; clearing it
    // makes it act once.
    if (dBounce != 0.0 && fStunned) {
      PlayLegs(GroundLabel());
      vy = dBounce;
      dBounce = 0.0;
      OnBounceApplied();
    }
    if (fDead) {
      OnDeadTick();
      FallDead();
    } else if (fDrowning) {
      Sink();
    } else {
      TerrainMove(platforms, actors);
      if (!fOnGround) {
        vy -= dGravity;
        // The jump power is also the limit of the falling speed.
        if (vy < -dJumpPower) vy = -dJumpPower;
      }
      if (fStunned) {
        bool recovered = false;
        // The first stunned tick sees 0, so with a stun time of 200 the 202nd one recovers.
        // Carried ticks do not count, and a throw starts the count again.
        if (nStunCounter > nStunTime) {
          fStunned = 0;
          nKindFlags = kKindCreature;
          nRunPriority = 8;
          // Takes back what Hit added; the two must stay equal or the drawing order drifts with
          // every stun.
          nDisplayPriority -= 250;
          OnRecover();
          recovered = true;
        }
        if (!recovered || m_rules.stunCountWhileRecovering) ++nStunCounter;
        Friction();
      } else {
        WalkStep();
      }
      x += vx;
      y -= vy;
    }
  }
  // The frame test below then no longer sees the ground; without frameEveryTick a walking
  // creature's nFrame would stand still.
  if (m_rules.groundClearedBeforeDisplay) fOnGround = 0;
  DisplayStep();
  if (!fDead && !fCarriedByKezo && actors && lpSprite) {
    actors->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
    AfterWrite(actors);
  }
  if (m_rules.frameEveryTick || fOnGround || fCarriedByKezo || fStunned) ++nFrame;
  AfterFrame();
  fOnGround = 0;
  // A changed priority is reported once through the return value; the off-screen test then waits
  // for a later tick.
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

CGroundCreature::Rules CGroundCreature::WatcherRules() {
  Rules rules;
  rules.pointIgnoreAny = 0x2c;
  rules.headOffset = 10.0;
  rules.lowerMask = 0x6c;
  rules.slideRebound = 0.6666666666666666;
  rules.turnAtLedges = 1;
  rules.rideOnlyUnthrown = 1;
  rules.landOnlyUnthrown = 1;
  rules.bounceFactor = 0.4;
  rules.smallBounceSound = 1;
  rules.walkerLandsAtL = 1;
  rules.stunCountWhileRecovering = 0;
  rules.groundClearedBeforeDisplay = 1;
  rules.frameEveryTick = 1;
  return rules;
}

void CGroundCreature::ReadTuning(const char* motionSection, const char* shadowSection, int shadowFallback,
                                 int shadowLow, std::initializer_list<Tuning> keys) {
  qelCIni* ini = g_lpIniStwory;
  if (!ini) return;
  for (const Tuning& each : keys)
    *each.value = BoundedIniFloat(*ini, "Stwory.ini", motionSection, each.key, each.fallback, each.low, each.high);
  MyShadowSize = StworyShadowSize(*ini, shadowSection, shadowFallback, shadowLow);
}

// Probes no terrain, so the body falls through the shelves. The drop is cleared even when there is
// no manager to shoot it.
void CGroundCreature::FallDead() {
  if (fDropPending) {
    if (g_lpPowerUpManager) g_lpPowerUpManager->Shoot(DropTable(), idWLevelu, x, y - 20.0, vx * 0.5, vy, this);
    fDropPending = 0;
  }
  vx *= kDrag;
  vy -= dGravity;
  x += vx;
  y -= vy;
}

// Speeds under half a pixel become 0, so a slide ends instead of fading forever: with a dBreak of
// 0.9, 0.55 becomes 0.495 and then 0. A body with no vertical speed is slowed further.
void CGroundCreature::Friction() {
  vx *= dBreak;
  if (vx > -0.5 && vx < 0.5)
    vx = 0.0;
  else if (vy == 0.0)
    vx *= kSlowDown;
}

void CGroundCreature::SinkIntoWater() {
  y += 0.3;
  vx *= fStunned ? 0.8333333333333334 : 0.5882352941176471;
}

// Speeds up only while the result stays below dSpeed. With dSpeed 2 and dInertion 4 the step is
// 0.5, and vx goes 0.5, 1.0, 1.5 and stays there. A dInertion of 0 means no acceleration and
// avoids the division.
void CGroundCreature::WalkStep() {
  if (fFaceLeft) {
    if (vx < -dSpeed) vx = -dSpeed;
    if (dInertion != 0.0 && vx - dSpeed / dInertion > -dSpeed) vx -= dSpeed / dInertion;
  } else {
    if (vx > dSpeed) vx = dSpeed;
    if (dInertion != 0.0 && vx + dSpeed / dInertion < dSpeed) vx += dSpeed / dInertion;
  }
}

void CGroundCreature::DrownUnderShelf(CTheGame* headLeft, CTheGame* headRight) {
  SinkIntoWater();
  CTheGame* head = headRight ? headRight : headLeft;
  if (head && head->GetFlags() != 0) {
    fDrowning = 1;
    ClearAttack();
  }
}

// Water at the feet only sinks and slows the creature; it drowns when a head probe meets an
// animated shelf too. Run then calls Sink in place of TerrainMove.
void CGroundCreature::WaterRule(CTheGame* headLeft, CTheGame* headRight) {
  y += 1.0;
  vx *= fStunned ? kSlowDown : 0.5;
  if ((headRight && headRight->GetFlags() == kKindAnimatedShelf) ||
      (headLeft && headLeft->GetFlags() == kKindAnimatedShelf))
    fDrowning = 1;
}

void CGroundCreature::TerrainMove(Cmanager* platforms, Cmanager* actors) {
  if (lpBelow) {
    // Rides along with the shelf found on the previous tick, before probing, so that the feet are
    // tested where the shelf has carried them.
    MoveBy(lpBelow->GetVX(), lpBelow->GetVY());
    if (m_rules.rideOnlyUnthrown ? !fThrown : fThrown) fOnGround = 1;
  }
  // A creature with vy 0 is probed as if falling at 6 a tick; otherwise the probe would have no
  // downward move to find the ground with.
  FeetProbe feet = ProbeFeet(platforms, x, y - m_rules.footHeight, 3.0, vx, vy == 0.0 ? -6.0 : vy, kProbeMask,
                             y - m_rules.pointRow, m_rules.pointIgnoreAny);
  if (!m_rules.pointIgnoreAny && feet.point && feet.point->GetFlags() == 0x24) feet.point = nullptr;
  CTheGame* const footLeft = feet.left;
  CTheGame* const footRight = feet.right;
  CTheGame* point = feet.point;
  double dx = feet.dx;
  double L = FollowSlope(feet, vx, vy, &y);
  lpBelow = nullptr;
  const double head = m_rules.headOffset;
  double px = x - head, py = y - 15.0;
  CTheGame* headLeft = ProbeMove(&px, &py, &dx, &L, platforms, kProbeMask, 1.0);
  px = x + head;
  CTheGame* headRight = ProbeMove(&px, &py, &dx, &L, platforms, kProbeMask, 1.0);
  px = x - head;
  py = y - 10.0;
  CTheGame* wallLeft = ProbeMove(&px, &py, &dx, &L, platforms, m_rules.lowerMask, 1.0);
  px = x + head;
  CTheGame* wallRight = ProbeMove(&px, &py, &dx, &L, platforms, m_rules.lowerMask, 1.0);
  if (footLeft) lpBelow = footLeft;
  // With both feet on ground the right one decides what carries the creature.
  if (footRight) lpBelow = footRight;
  const int belowKind = lpBelow ? lpBelow->GetFlags() : 0;

  if (fStunned && vx != 0.0 && actors && lpSprite) {
    bool killed = false;
    for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *lpSprite, Frame(), 0); owner && *owner; ++owner) {
      auto* other = static_cast<CTheGame*>(*owner);
      // The creature wrote itself into the actor map, so it can meet itself here.
      if (other == this) continue;
      // Every creature it overlaps is struck, but only the first kill ends this one, so vx is
      // scaled once: with the default rebound 6 becomes -4. It dies by its flags alone, without
      // its own Kill, hence without the jump and the killed sound.
      if (other->Kill(-vx) && !killed) {
        killed = true;
        fStunned = 0;
        fDead = 1;
        nFrame = 0;
        vx *= m_rules.slideRebound;
        ClearAttack();
      }
    }
  }

  const bool rightBlocked = wallRight || headRight;
  // The right side wins when both are blocked, so the creature gets one clear direction to turn
  // to.
  const bool leftBlocked = !rightBlocked && (wallLeft || headLeft);
  if (rightBlocked || leftBlocked) {
    if (fStunned)
      vx *= kRebound;
    else
      vx = 0.0;
    x += dx;
    if (!fStunned && !fDead && !fDrowning) fFaceLeft = rightBlocked ? 1 : 0;
  } else if (m_rules.turnAtLedges && (m_rules.ledgeTurnWhenDead || !fDead) &&
             (fFaceLeft ? footRight && !footLeft : footLeft && !footRight)) {
    vx = 0.0;
    fFaceLeft = !fFaceLeft;
  }
  RestOn(lpBelow, belowKind, &x, &y);
  if (lpBelow && (belowKind & kKindAnimatedShelf)) {
    WaterRule(headLeft, headRight);
    // Lifting it out of the ground would undo the sinking.
    point = nullptr;
    OnWater();
  }
  if (footLeft || footRight) {
    if (!m_rules.landOnlyUnthrown || !fThrown) fOnGround = 1;
    if (vy < 0.0) {
      if (fStunned) {
        // Landing at vy -8 with factor 0.5 stores a bounce of 4 for the next tick. Bounces below
        // smallBounce times the gravity are dropped, so the body comes to rest.
        dBounce = vy * -m_rules.bounceFactor;
        const double small = m_rules.smallBounce * dGravity;
        if (dBounce > -small && dBounce < small) {
          dBounce = 0.0;
          if (m_rules.smallBounceSound) PlayLegs(GroundLabel());
        }
      }
      if (fStunned || m_rules.walkerLandsAtL) {
        vy = L;
      } else {
        vy = 0.0;
        nFrame = 0;
      }
      // Cleared after the fOnGround test above, so under landOnlyUnthrown a thrown creature is
      // grounded by its feet only from the tick after it lands.
      fThrown = 0;
    }
    if (point && vy <= 0.0) LiftOutOfGround(platforms, x, &y);
  }
}

void CGroundCreature::ChooseSprite() {
  if (fDead) {
    lpSprite = m_apSprites[DieSlot(fFaceLeft)];
    if (lpSprite && nFrame >= lpSprite->phases) nFrame = lpSprite->phases - 1;
  } else if (fDrowning) {
  } else if (fStunned) {
    lpSprite = m_apSprites[StunSlot(fFaceLeft)];
  } else {
    lpSprite = m_apSprites[WalkSlot(fFaceLeft)];
    if (lpSprite && nFrame >= lpSprite->phases) OnWalkCycleEnd();
  }
}

void CGroundCreature::DisplayStep() {
  ChooseSprite();
  // m is 1 only for a carried creature whose fFaceLeft equals fMirror, which shifts its display
  // priority by the hero's body priority. The product needs flags of exactly 0 or 1.
  const int m = fMirror ? fCarriedByKezo * fFaceLeft : fCarriedByKezo * (fFaceLeft == 0 ? 1 : 0);
  qelCHECK_TEXT(m >= 0 && m <= 1, "idDisplayKezo*fCarriedByKezo*fMirror<=idDisplayKezo",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority - CKezo::kBodyPriority * m, Pixel(x), Pixel(y), lpSprite, Frame(), 0);
}

// Strength must exceed dResist to kill; an equal one only stuns. A second weak hit during a stun
// changes nothing, so the 250 is not added twice. Returns 1 for killed, 2 for stunned.
int CGroundCreature::Hit(double hitVx, double strength) {
  if (strength > dResist) return Kill(hitVx);
  if (fStunned) return 2;
  vy = dStunJumpPower;
  vx = hitVx * 0.5;
  nStunCounter = 0;
  fStunned = 1;
  nKindFlags = kKindAttacked;
  nRunPriority = 9;
  nDisplayPriority += 250;
  ClearAttack();
  return 2;
}

int CGroundCreature::Kill(double knockBackVx) {
  vx = knockBackVx;
  vy = dKillJumpPower;
  fDead = 1;
  nFrame = 0;
  ClearAttack();
  PlayMouth(KilledLabel());
  return 1;
}

double CGroundCreature::Carry(int dir, double px, double py) {
  x = px;
  y = py;
  // The first tick of a carry notes how the creature faces relative to the carrier; later it flips
  // only when dir changes, which keeps that relation. The 20000 is added once per carry, and Throw
  // takes it off.
  if (fFirstCarry) {
    nCarryDir = dir;
    fMirror = dir == fFaceLeft ? 1 : 0;
    fFirstCarry = 0;
    nRunPriority += 20000;
  } else if (dir != nCarryDir) {
    fFaceLeft = !fFaceLeft;
  }
  nCarryDir = dir;
  fCarriedByKezo = 1;
  return dMyWeight;
}

void CGroundCreature::Throw(Cmanager*, int dir, double a, double b) {
  fThrown = 1;
  fFirstCarry = 1;
  vy = dFlip;
  nRunPriority -= 20000;
  // Otherwise the next TerrainMove would move it along with the shelf it left.
  lpBelow = nullptr;
  fCarriedByKezo = 0;
  nStunCounter = 0;
  // With a = 6 and b = 2, a set dir gives -4 and a clear one 8.
  vx = dir ? b - a : a + b;
}

int CGroundCreature::WakeUp() {
  if (fDead) return kRunParked;
  nParkCountdown = kParkTicks;
  return nRunPriority;
}

void CGroundCreature::ReturnToLevel() {
  // The record of a dead or drowning creature is not given back, so the level does not build it
  // again.
  if (fDead || fDrowning) return;
  GiveRecordBack(*this, "CGroundCreature::ReturnToLevel: mam odlozyc na level, a idWLevelu jest rowne zero");
}
