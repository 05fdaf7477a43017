// The hero's collision pass over the shelves' map: riding the object below, the feet,
// head, waist and chest probes, swamps, ropes, ledges, walls and ceilings, and landing.
// What the actors' map brings (attacks, stomps, body contacts, pick-ups) and the objects
// the hero uses (teleports, checkpoints, keys, levers, cannons, exits) come with those
// objects.
#include "hero/kezo.h"
#include "korvel_Diag.h"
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
  o_lpPotwor = nullptr;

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
    // The damage step takes the heart the swamp costs.
    fHurt = fHit = 1;
    nImmortalTime = 100;
    --nHearts;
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
    }
  }
  fWallContact = 0;
}
