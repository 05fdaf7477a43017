// The hero's collision pass, once a tick: riding the object below, the contacts on the
// actors' map (kezo_contacts.cpp), the side, head, waist, chest and feet probes, pick-up
// candidates, swamps, ropes and flying ropes, ledges, teleports and checkpoints, keys and
// lift switches delivered, walls and ceilings, and landing. It writes into neither map.
#include <initializer_list>

#include "base/display_requests.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "mechanisms/lift_switch.h"
#include "objects/check_point.h"
#include "objects/key.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"

namespace {

constexpr int kFootPass = kKindRope | kKindRopeSegment;  // 0x2000004
constexpr int kSwamp = kKindAnimatedShelf;              // 0x40

struct Found {
  CTheGame* owner = nullptr;
  int kind = 0;
  void Set(CTheGame* o) {
    owner = o;
    kind = o ? o->GetFlags() : 0;
  }
  void Drop() { Set(nullptr); }
};

// A swept probe from (dX + ox, dY + oy); the sweep is shortened to the free distance.
Found Sweep(CKezo& h, Cmanager* cm, double ox, double oy, double* sx, double* sy, int pass) {
  const double px = h.dX + ox;
  const double py = h.dY + oy;
  Found hit;
  hit.Set(CTheGame::ProbeMove(&px, &py, sx, sy, cm, pass, 1.0));
  return hit;
}

Found Point(CKezo& h, Cmanager* cm, double ox, double oy) {
  Found hit;
  hit.Set(static_cast<CTheGame*>(cm->check(static_cast<int>(h.dX + ox), static_cast<int>(h.dY + oy))));
  return hit;
}

bool OpenDoor(int kind) { return (kind & kKindDoor) && !(kind & kKindShelfSolid); }

constexpr int kCarriable = kKindCarriedItem | kKindBouncer | kKindAttacked | kKindBox;  // 0x206010

// Hands a carried key or lift switch to every owner of a probe group with the kind bit;
// true when the group had it.
bool Deliver(CKezo& h, Cmanager* cm1, std::initializer_list<const Found*> group, int bit, bool door) {
  int kinds = 0;
  for (const Found* f : group) kinds |= f->kind;
  if (!(kinds & bit)) return false;
  for (const Found* f : group)
    if (f->owner) f->owner->SwitchOn(0, nullptr);
  qelCHECK_TEXT(h.o_lpDzwigam != nullptr, "o_lpDzwigam", "Nie mam wskaznika na klucz", qelMsgAssertionFailed);
  CTheGame* carried = h.o_lpDzwigam;
  h.fCarry = h.fCarryKey = 0;
  h.dCarryWeight = 0.0;
  h.o_lpDzwigam = nullptr;
  if (!carried) return true;
  if (door) {
    if (CKey* key = dynamic_cast<CKey*>(carried))
      key->SetUsed();
    else
      qelLOG('E', "KEZO - the carried object of kind 0x%x is no key", carried->GetFlags());
  } else {
    if (CLiftSwitch* lift = dynamic_cast<CLiftSwitch*>(carried))
      lift->SetUsed();
    else
      qelLOG('E', "KEZO - the carried object of kind 0x%x is no lift switch", carried->GetFlags());
  }
  carried->Throw(cm1, h.fFacingLeft, 0.0, 0.0);
  return true;
}

}  // namespace

void CKezo::Collisions(Cmanager* cm1, Cmanager* cm2) {
  qelCHECK_TEXT(cm1 && cm2, "wskShelf && wskMonster",
                "KEZO - nulowe wskazniki managerow kolizji polek lub potworow", qelMsgAssertionFailed);
  if (!cm1) return;

  // 1. Ride with the object below.
  fNoRide = 0;
  if (o_lpStandOn && !(o_lpStandOn->GetFlags() & (kKindBox | kKindAttacked)))
    MoveBy(o_lpStandOn->GetVX(), o_lpStandOn->GetVY());
  else
    fNoRide = 1;
  fPickUpCandidate = fHeadBump = 0;
  o_lpStandOn = o_lpCandidate = nullptr;
  dRelocateDX = dRelocateDY = 0.0;
  double sx = vx, sy = vy;
  double footSweepL = 1.0, footSweepR = 1.0;
  o_lpLastStruck = nullptr;

  // 2 to 5. Attacks, stomps, body contacts and the power-ups under the body.
  AttackContacts(cm2);
  StompContacts(cm2);
  BodyContacts(cm1, cm2);
  PowerUpsUnderBody(cm2);

  // 6. Side probes on the actors' map: the last owner found is the monster beside the hero.
  Found sideL, sideR, sideC, sidePoint;
  if (!o_lpPotwor) {
    double lx = vx, ly = 1.0, rx = vx, ry = 1.0, cx = vx, cy = 1.0;
    sideL = Sweep(*this, cm2, -10, -8, &lx, &ly, 0);
    sideR = Sweep(*this, cm2, 10, -8, &rx, &ry, 0);
    sideC = Sweep(*this, cm2, 0, -8, &cx, &cy, 0);
    sidePoint = Point(*this, cm2, 0, -4);
    for (const Found* f : {&sideL, &sideR, &sideC, &sidePoint})
      if (f->owner) o_lpPotwor = f->owner;
    if ((sideL.kind | sideR.kind | sideC.kind) & kKindHarms) {
      sideL.Drop();
      sideR.Drop();
      sideC.Drop();
    }
  }

  // 7. Head, crown, waist and chest.
  const Found headL = Sweep(*this, cm1, -3, -40, &sx, &sy, 0);
  const Found headR = Sweep(*this, cm1, 3, -40, &sx, &sy, 0);
  const Found crownL = Sweep(*this, cm1, -5, -48, &sx, &sy, 0);
  const Found crownR = Sweep(*this, cm1, 5, -48, &sx, &sy, 0);
  const Found waistC = Sweep(*this, cm1, 0, -10, &sx, &sy, 0);
  const Found waistL = Sweep(*this, cm1, -14, -10, &sx, &sy, 0);
  const Found waistR = Sweep(*this, cm1, 14, -10, &sx, &sy, 0);
  const Found chestFarL = Sweep(*this, cm1, -14, -30, &sx, &sy, 0);
  const Found chestFarR = Sweep(*this, cm1, 14, -30, &sx, &sy, 0);
  const Found chestL = Sweep(*this, cm1, -3, -30, &sx, &sy, 0);
  const Found chestR = Sweep(*this, cm1, 3, -30, &sx, &sy, 0);
  const Found chestC = Sweep(*this, cm1, 0, -30, &sx, &sy, 0);
  const Found chestOutL = Sweep(*this, cm1, -6, -30, &sx, &sy, 0);
  const Found chestOutR = Sweep(*this, cm1, 6, -30, &sx, &sy, 0);
  for (const Found* c : {&chestL, &chestR, &chestC, &chestOutL, &chestOutR})
    if (c->owner) dHangOffset = 30.0;

  // 8. Feet and sole.
  footSweepL = footSweepR = (vy == 0.0) ? -6.0 : vy;
  double fxL = sx, fxR = sx;
  Found footL = Sweep(*this, cm1, -3, -5, &fxL, &footSweepL, kFootPass);
  Found footR = Sweep(*this, cm1, 3, -5, &fxR, &footSweepR, kFootPass);
  if (OpenDoor(footL.kind)) footL.Drop();
  if (OpenDoor(footR.kind)) footR.Drop();
  Found sole = Point(*this, cm1, 0, -4);
  if ((sole.kind & kFootPass) || OpenDoor(sole.kind)) sole.Drop();
  const double d = footSweepR - footSweepL;
  if (d == 0.0)
    sy = footSweepR;
  else if (d > -6 && d < 6 && vx != 0.0)
    dY -= d * vx * (1.0 / 6.0);
  o_lpStandOn = nullptr;
  if (vy < 0) {
    footSweepL = footSweepR = vy;
    if (!footL.owner) {
      fxL = sx;
      footL = Sweep(*this, cm1, -3, -5, &fxL, &footSweepL, kFootPass);
    }
    if (!footR.owner) {
      fxR = sx;
      footR = Sweep(*this, cm1, 3, -5, &fxR, &footSweepR, kFootPass);
    }
    if (OpenDoor(footL.kind)) footL.Drop();
    if (OpenDoor(footR.kind)) footR.Drop();
    sole = Point(*this, cm1, 0, -4);
    if ((sole.kind & kFootPass) || OpenDoor(sole.kind)) sole.Drop();
  }

  // 9. Something to pick up beside the hero: only while crouching down for it.
  for (Found* f : {&sideL, &sideR, &sidePoint}) {
    if (!(f->kind & kCarriable)) continue;
    if ((!fKeyDown && !fCrouchUp) || fCarry) {
      f->Drop();
      fPickUpCandidate = 0;
    } else {
      fPickUpCandidate = 1;
      o_lpCandidate = f->owner;
    }
  }

  // 10. Standing: the right foot wins.
  int kindBelow = 0;
  if (footL.owner) {
    o_lpStandOn = footL.owner;
    kindBelow = footL.kind;
  }
  if (footR.owner) {
    o_lpStandOn = footR.owner;
    kindBelow = footR.kind;
  }

  // 11. Swamp.
  const bool swampFeet = ((footL.kind | footR.kind) & kSwamp) != 0;
  if ((!waistC.owner || !(waistC.kind & kSwamp)) && swampFeet) {
    fSwampJumped = 1;
    nDoubleJumpState = 3;
  } else {
    fSwampJumped = 0;
  }
  if (swampFeet) {
    fSwamp = fSwampDeep = 1;
    footL.Drop();
    footR.Drop();
    sole.Drop();
    fSomersault = 0;
  } else {
    fSwamp = fSwampDeep = 0;
  }
  if (!fSwamp && ((waistL.kind | waistR.kind | chestFarL.kind | chestFarR.kind) & kSwamp)) {
    fSwamp = 1;
    fSwampDeep = 0;
  }
  if ((headL.kind | headR.kind) & kSwamp) {
    // Swamp over the head.
    fHurt = fHit = 1;
    nImmortalTime = 100;
    --nHearts;
    g_fHeartLost = 1;
    fSwamp = 0;
  }

  // 12. Ropes.
  fCanClimb = 0;
  const Found* ropeProbes[3] = {fFacingLeft ? &chestL : &chestR, fFacingLeft ? &chestOutL : &chestOutR, &chestC};
  for (int i = 0; i < 3; ++i) {
    const Found& r = *ropeProbes[i];
    if (!(r.kind & kKindRope)) continue;
    if (!fCarry) fCanClimb = 1;
    if (i < 2) (fFacingLeft ? footL : footR).Drop();
    if (fClimbing) sole.Drop();
    qelCHECK_TEXT(r.owner != nullptr, "o_lpObj", "KEZO - nulowy wskaznik na obiekt", qelMsgAssertionFailed);
    o_lpStandOn = r.owner;
  }
  if (nClimbCooldown || fOnGround || fHardLanding) fCanClimb = 0;
  const bool leapOff = fJumpStruck && (fKeyLeft || fKeyRight);
  if (fCanClimb && (!leapOff || nRopeLeaveDelay)) {
    fClimbing = 1;
    fGliding = fGlideKey = fJump = fJumpAnim = fInAir = fSomersault = 0;
    vx = vy = 0.0;
    nDoubleJumpState = 3;
    nRopeLeaveDelay = 3;
  } else if (fCanClimb && leapOff) {
    o_lpStandOn = nullptr;
    fCanClimb = 0;
    nRopeLeaveDelay = 3;
    fClimbing = 0;
  }
  if (fClimbing && o_lpStandOn && (o_lpStandOn->GetFlags() & kKindRope)) dX = o_lpStandOn->GetX();

  // 13. Flying ropes: the first segment in reach on the facing side.
  if (!fOnGround && !fHardLanding && nRopeGrabDelay == 0) {
    const Found* order[3] = {fFacingLeft ? &chestOutL : &chestOutR, fFacingLeft ? &chestL : &chestR, &chestC};
    for (const Found* f : order) {
      if (!(f->kind & kKindRopeSegment)) continue;
      o_lpFlyingRope = f->owner;
      if (!fOnRope) {
        fRopeGrab = 1;
        if (fFacingLeft) {
          fOnGround = 0;
          fTurnLeft = fTurnRight = fTurning = 0;
        }
      }
      fOnRope = 1;
      break;
    }
  }

  // 14. Ledge: the front foot over the gap while standing still.
  const bool frontOpen = fFacingLeft ? (!footL.owner && footR.owner) : (!footR.owner && footL.owner);
  const int ropeKinds = footL.kind | footR.kind | sole.kind | chestL.kind | chestR.kind | chestC.kind |
                        chestOutL.kind | chestOutR.kind;
  if (frontOpen && !fKeyLeft && !fKeyRight && !(ropeKinds & kKindRope) && fOnGround && !fInAir && !fGameOver &&
      !fKeyJump && !fJump && !fCrouch && !fFlip && !fJumpStruck && !fHardLanding) {
    vx = 0.0;
    if (!fOnLedge) {
      nCounter = 0;
      PlayLabel("SndOnOdge", nSourceSteps);
    }
    fOnLedge = 1;
  }

  // 15. Feet filters.
  constexpr int kNotStoodOn = kKindPassage | kKindCheckPoint | kKindCameraStop | kKindRope;
  if (footL.kind & kNotStoodOn) footL.Drop();
  if (footR.kind & kNotStoodOn) footR.Drop();
  if (fClimbing && (sole.kind & kNotStoodOn)) sole.Drop();
  if (sole.kind & (kKindPassage | kKindCheckPoint)) sole.Drop();
  bool ropeAround = false;
  for (const Found* c : {&chestL, &chestR, &chestC, &chestOutL, &chestOutR})
    if (c->kind & (kKindShelf1 | kKindRope)) ropeAround = true;
  if (!ropeAround) {
    fClimbing = 0;
    if (o_lpStandOn && (o_lpStandOn->GetFlags() & (kKindRope | kKindCameraStop))) o_lpStandOn = nullptr;
  }

  // 16. Teleport and checkpoint under the feet.
  const int under = footL.kind | footR.kind | sole.kind;
  if ((under & kKindPassage) && o_lpStandOn) {
    dRelocateDX = o_lpStandOn->GetVX();
    dRelocateDY = o_lpStandOn->GetVY();
    if (dRelocateDX != 0.0 || dRelocateDY != 0.0) {
      if (!KezoSoundRuler::IsSourcePlaying(nSourceEffects)) PlayLabel("SndTeleport", nSourceEffects);
      g_fTransitionRequest = 1;
      fRelocate = 1;
      vx = vy = dJumpVelocity = 0.0;
    }
    o_lpStandOn = nullptr;
    footL.Drop();
    footR.Drop();
    sole.Drop();
  } else if ((under & kKindCheckPoint) && o_lpStandOn && (o_lpStandOn->GetFlags() & kKindCheckPoint)) {
    if (CCheckPoint* post = dynamic_cast<CCheckPoint*>(o_lpStandOn))
      post->Reach();
    else
      qelLOG('E', "KEZO - the owner of kind 0x%x is no checkpoint", o_lpStandOn->GetFlags());
    fStoreRespawn = 1;
    o_lpStandOn = nullptr;
    footL.Drop();
    footR.Drop();
    sole.Drop();
  }

  // 17. A carried key or lift switch delivered: receivers first, then doors.
  if (fCarryKey) {
    static_cast<void>(Deliver(*this, cm1, {&waistR, &chestFarR, &crownR}, kKindReceiver, false) ||
                      Deliver(*this, cm1, {&crownL, &chestFarL, &waistL}, kKindReceiver, false) ||
                      Deliver(*this, cm1, {&headL, &headR}, kKindReceiver, false) ||
                      Deliver(*this, cm1, {&waistR, &chestFarR, &crownR}, kKindDoor, true) ||
                      Deliver(*this, cm1, {&crownL, &chestFarL, &waistL}, kKindDoor, true) ||
                      Deliver(*this, cm1, {&headL, &headR}, kKindDoor, true));
  }

  // 18. Walls and ceiling.
  const int rightWall = waistR.kind | chestFarR.kind | crownR.kind;
  const int leftWall = crownL.kind | chestFarL.kind | waistL.kind;
  if (rightWall & kKindShelfSolid) {
    fBlockedRight = (vx > 0 || fKeyRight || (fFlip && fFacingLeft)) ? 1 : 0;
    if (fFlip || fHighKick) {
      fFlip = fHighKick = 0;
      fAttack = 1;
    }
    fWallContact = 1;
    dX += sx;
    if (fBlockedRight && !fBlockedLeft) {
      vx = 0.0;
      fKeyRight = 0;
    }
    if (fGroundFound) dX -= dRideDX;
  } else {
    fBlockedRight = 0;
  }
  if (leftWall & kKindShelfSolid) {
    fBlockedLeft = (vx < 0 || fKeyLeft || (fFlip && !fFacingLeft)) ? 1 : 0;
    if (fFlip || fHighKick) {
      fFlip = fHighKick = 0;
      fAttack = 1;
    }
    fWallContact = 1;
    dX += sx;
    if (fBlockedLeft && !fBlockedRight) {
      vx = 0.0;
      fKeyLeft = 0;
    }
    if (fGroundFound) dX -= dRideDX;
  } else {
    fBlockedLeft = 0;
  }
  if ((headL.kind | headR.kind) & kKindShelfSolid) {
    if (fFlip || fHighKick) {
      fFlip = fHighKick = 0;
      fAttack = 1;
    }
    if (vy > 0) {
      dJumpVelocity = 0.0;
      dY -= sy;
    }
    fWallContact = fHeadBump = 1;
    if (fGroundFound && headL.owner && headR.owner) dY -= dRideDY;
  }
  if (((footL.kind | footR.kind) & kKindShelfSolid) || footL.owner || footR.owner) fWallContact = 0;

  // 19, 20. Riding alignment and stepping on.
  if (o_lpStandOn && (kindBelow & kKindCarrier)) SplitPosition(o_lpStandOn, &dX, &dY);
  if (o_lpStandOn && fGroundFound && fOnGround) o_lpStandOn->OnSteppedOn();
  if (fPickUpCandidate && (fJump || !fInAir)) fOnGround = 1;

  // 22. Landing.
  if (!fOnRope && (footL.owner || footR.owner) && !fWallContact) {
    fGliding = fGlideKey = 0;
    fGroundFound = 1;
    if (nImmortalTime < 100) fHurt = 0;
    if (vy == 0.0 && fInAir && !fGroundSoundDone) {
      PlayLabel("SndGrounding", nSourceMove);
      fGroundSoundDone = 1;
    }
    if (vy < 0) {
      vy = sy;
      dJumpVelocity = 0.0;
      dY -= vy;
      if (vy < 0) {
        PlayLabel("SndGrounding", nSourceMove);
        fGroundSoundDone = 1;
      }
    }
    if (sole.owner && vy <= 0 && !(sole.kind & kSwamp)) {
      while (sole.owner && !(sole.kind & (kKindPassage | kSwamp | kKindRope))) {
        fSwamp = 0;
        dY -= 1.0;
        sole = Point(*this, cm1, 0, -4);
      }
      fOnGround = 1;
      fShot = 0;
    }
    const int frames = BodyFrames();
    if (nJumpPhase < frames - 1 && fJumpAnim && !fSomersault) {
      if (!(fPickUpCandidate && ((sideL.kind | sideR.kind | sideC.kind | sidePoint.kind) & (kKindAttacked | kKindBox))))
        ++nJumpPhase;
      fAttack = 0;
      nCounter = nJumpPhase;
    } else if (fOnGround) {
      if (fJumpAnim && !fSomersault) nCounter = 0;
      fShot = fGroundSoundDone = fJumpAnim = fJumpLatch = fJump = fInAir = fGliding = fGlideKey = 0;
      nDoubleJumpState = 3;
      if (nCounter % frames == 0) fSomersault = 0;
      dJumpVelocity = 0.0;
      if (!fInWater) vy = 0.0;
      if (fPickUpCandidate && o_lpCandidate && fCrouchUp) {
        fCarry = 1;
        o_lpDzwigam = o_lpCandidate;
        fCrouchUp = 0;
        if (o_lpCandidate->GetFlags() & kKindCarriedItem) fCarryKey = 1;
      }
    }
  }
  fWallContact = 0;
}
