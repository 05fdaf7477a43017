/*
 * Moves a loose switch that can be picked up, thrown and delivered. While it lies or flies, Run
 * applies bounce, friction and gravity, lets MoveOnTerrain correct the speed against both maps,
 * and only then moves it. While it is carried, Carry sets the position each time and Run merely
 * draws it, until Throw hands it back to the physics. Positive vy means upwards, because Run
 * subtracts it from y.
 */
#include "mechanisms/lift_switch.h"

#include "base/level_records.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// Added once at pick-up and taken off again by Throw, so the two calls must stay paired or
// nRunPriority drifts.
constexpr int kCarryPriority = 20000;
constexpr int kGroundPass = kKindRope | kKindCameraStop;
// Animated shelves are ignored as walls but not as ground, so the switch can stand in one without
// being turned back by it.
constexpr int kWallPass = kKindRope | kKindCameraStop | kKindAnimatedShelf;
constexpr int kMaxLift = 64;  // pixels a switch is lifted out of the ground in one tick at most


// The cast relies on every owner written into the map being a CTheGame; a null map simply yields
// no owner.
CTheGame* OwnerAt(Cmanager* map, double px, double py) {
  return map ? static_cast<CTheGame*>(map->check(Pixel(px), Pixel(py))) : nullptr;
}

}  // namespace

// The sound source taken here belongs to this object until the destructor releases it, so a copy
// of the object would release it twice.
CLiftSwitch::CLiftSwitch(Level* level) {
  lpLevel = level;
  nParkCountdown = 500;
  m_nSource = ObjectSound::TakeSource();
  MyShadowSize = nShadowPhase = 0;
  fFacingLeft = 0;
  vx = vy = 0.0;
  nKindFlags = kKindCarriedItem;
}

CLiftSwitch::~CLiftSwitch() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "LiftSwitch:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

int CLiftSwitch::Frames() const { return SpriteFrames(lpSprite); }

void CLiftSwitch::Init(int n, int px, int py, int displayPriority, Sprite* sprite) {
  x = px;
  y = py;
  idWLevelu = n;
  nFrame = 0;
  nKindFlags = kKindCarriedItem;
  // Without a sprite the switch gets its position and record number but never enters the run list.
  if (!sprite) {
    CObjectManager::Fault("spr", "UWAGA!!  CLiftSwitch::Init (%d,%d):  podanu nulowy sprajt", px, py);
    return;
  }
  lpSprite = sprite;
  nDisplayPriority = displayPriority;
  nRunPriority = nLastRunPriority = 3;
  WpiszSieDoRun(3, px, py, sprite, 0, this, 0);
}

// The first call after a throw notes whether the carrier's direction matches fFacingLeft; later
// calls flip fFacingLeft only when the direction changes. Picked up with direction 1 and
// fFacingLeft 0, fSameFacing is 0; turning to direction 0 then sets fFacingLeft to 1. Run can thus
// recover the current direction from the two flags.
double CLiftSwitch::Carry(int direction, double px, double py) {
  x = px;
  y = py;
  if (fFreshCarry) {
    nCarryDir = direction;
    fSameFacing = direction == fFacingLeft;
    fFreshCarry = 0;
    nRunPriority += kCarryPriority;
  } else if (direction != nCarryDir) {
    fFacingLeft = !fFacingLeft;
  }
  nCarryDir = direction;
  fCarriedByKezo = 1;
  return dWeight;
}

// The switch leaves the hand rising at 4 pixels a tick. Direction 0 adds a to b and any other
// subtracts it: with a = 3 and b = 1, vx is 4 or -2.
void CLiftSwitch::Throw(Cmanager*, int direction, double a, double b) {
  nRunPriority -= kCarryPriority;
  vy = 4.0;
  m_lpRiding = nullptr;
  fCarriedByKezo = 0;
  fFreshCarry = 1;
  vx = direction != 0 ? b - a : a + b;
}

// A delivered switch answers kRunParked, so waking cannot bring it back into play.
int CLiftSwitch::WakeUp() {
  if (fUsed) return kRunParked;
  nParkCountdown = 500;
  return nRunPriority;
}

// A delivered switch only clears its flag and drops its sprite, leaving its record inactive.
// Otherwise the record is made active both in the level and in tabLevelObjects, whose index is one
// lower than the record number. With the sprite gone, Run parks.
void CLiftSwitch::ReturnToLevel() {
  if (fUsed) {
    fUsed = 0;
    lpSprite = nullptr;
    return;
  }
  Lobject* record = level_records::At(lpLevel, idWLevelu, "CLiftSwitch::ReturnToLevel");
  if (record) {
    record->type |= Lobject::type_active;
    lpLevel->update(idWLevelu);
    if (idWLevelu - 1 < static_cast<int>(tabLevelObjects.GetSize()))
      tabLevelObjects[idWLevelu - 1].type |= Lobject::type_active;
  }
  lpSprite = nullptr;
}

void CLiftSwitch::MoveOnTerrain(Cmanager* platforms, Cmanager* actors) {
  // Uses the platform found in the previous tick, so this must come before m_lpRiding is cleared
  // and searched for again below.
  if (m_lpRiding) MoveBy(m_lpRiding->GetVX(), m_lpRiding->GetVY());
  double cvx = vx, cvy = vy;
  double px = x - 3.0, py = y - 2.0;
  // Two feet, 3 pixels either side of x, are probed in turn; the second probe receives the speed
  // as the first left it.
  CTheGame* left = ProbeMove(&px, &py, &cvx, &cvy, platforms, kGroundPass, 1.0);
  px = x + 3.0;
  CTheGame* right = ProbeMove(&px, &py, &cvx, &cvy, platforms, kGroundPass, 1.0);
  CTheGame* ground = OwnerAt(platforms, x, y - 4.0);
  if (ground && (ground->GetFlags() & kGroundPass)) ground = nullptr;
  m_lpRiding = nullptr;
  int groundKind = 0;
  if (left || right) {
    if (vx != 0.0) {
      // Run has already applied dFriction this tick, so on the ground vx shrinks by 0.96 * 0.96 =
      // 0.9216 a tick. Below 0.5 it is set to zero, which ends the slide.
      if (vx > -0.5 && vx < 0.5)
        vx = 0.0;
      else
        vx *= dFriction;
    }
    if (vy < 0.0) {
      // Half the landing speed is kept for the next tick, since vy must take the probed value now.
      // Landing at -6 stores 3, and the next Run starts from 3 - 0.5 = 2.5. Rebounds under 1.1 *
      // 0.5 = 0.55 are dropped so that the switch comes to rest.
      dBounce = -0.5 * vy;
      if (dBounce > -1.1 * dGravity && dBounce < 1.1 * dGravity) dBounce = 0.0;
      vy = cvy;
    }
    if (ground && vy <= 0.0) LiftOutOfGround(platforms, x, &y, 4.0, kMaxLift);
    m_lpRiding = right ? right : left;
    groundKind = m_lpRiding->GetFlags();
  }
  // Walls are probed higher up, at y - 8, so the floor underfoot is not the target. The actor map
  // is asked only where the platform map found nothing.
  px = x - 3.0;
  py = y - 8.0;
  CTheGame* wallLeft = ProbeMove(&px, &py, &cvx, &cvy, platforms, kWallPass, 1.0);
  if (!wallLeft) wallLeft = ProbeMove(&px, &py, &cvx, &cvy, actors, 0, 1.0);
  px = x + 3.0;
  CTheGame* wallRight = ProbeMove(&px, &py, &cvx, &cvy, platforms, kWallPass, 1.0);
  if (!wallRight) wallRight = ProbeMove(&px, &py, &cvx, &cvy, actors, 0, 1.0);
  if (groundKind & kKindAnimatedShelf) {
    y += 0.3;
    vx *= 0.75;
  }
  // The remaining free distance is covered, then the speed turns round and loses a third: 3
  // becomes -2. With walls on both sides the right one decides.
  if (wallRight) {
    x += cvx;
    fFacingLeft = 1;
    vx *= -2.0 / 3.0;
  } else if (wallLeft) {
    x += cvx;
    fFacingLeft = 0;
    vx *= -2.0 / 3.0;
  }
  RestOn(m_lpRiding, groundKind, &x, &y);
}

int CLiftSwitch::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (!lpSprite) return kRunParked;
  if (!fCarriedByKezo) {
    if (dBounce != 0.0) {
      vy = dBounce;
      dBounce = 0.0;
    }
    vx *= dFriction;
    vy -= dGravity;
    MoveOnTerrain(platforms, actors);
    x += vx;
    y -= vy;
    if (actors) actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame, 0, this, 0);
  }
  // This yields the carrier's current direction, 0 or 1. Only a carried switch with direction 1
  // has its display priority lowered by kDisplayKezo; in every other case the shift is 0.
  const int m = fSameFacing ? fFacingLeft : (fFacingLeft == 0 ? 1 : 0);
  const int shift = kDisplayKezo * fCarriedByKezo * m;
  qelCHECK_TEXT(shift >= 0 && shift <= kDisplayKezo, "idDisplayKezo*fCarriedByKezo*fMirror>=0",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  WpiszSieDoDisplay(nDisplayPriority - shift, Pixel(x), Pixel(y), lpSprite, nFrame % Frames(), 0);
  if (++nFrame >= Frames()) nFrame = 0;
  // A changed priority is reported once and before the parking tests, so a pick-up or throw is not
  // lost when it happens off screen.
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  if (!fUsed && !IsOffScreen(lpSprite, x, y, 270.0, 150.0)) return 0;
  if (vy < -10.0) nParkCountdown = 0;
  return kRunParked;
}
