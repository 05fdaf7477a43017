// The hero's collision pass, once a tick: riding the object below, the contacts on the
// actors' map (kezo_contacts.cpp), the side, head, waist, chest and feet probes, pick-up
// candidates, swamps, ropes and flying ropes, ledges, teleports and checkpoints, keys and
// lift switches delivered, walls and ceilings, and landing. It writes into neither map.
#include <initializer_list>

#include "base/display_requests.h"
#include "hero/kezo.h"
#include "hero/kezo_probes.h"
#include "korvel_Diag.h"
#include "mechanisms/lift_switch.h"
#include "objects/check_point.h"
#include "objects/key.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"

namespace {

constexpr int kFootPass = kKindRope | kKindRopeSegment;  // 0x2000004
constexpr int kSwamp = kKindAnimatedShelf;              // 0x40

using Found = KezoProbes::Found;

// A swept probe from (dX + ox, dY + oy); the sweep is shortened to the free distance.
Found Sweep(const CKezo& h, Cmanager* cm, double ox, double oy, double* sx, double* sy, int pass) {
  const double px = h.dX + ox;
  const double py = h.dY + oy;
  Found hit;
  hit.Set(CTheGame::ProbeMove(&px, &py, sx, sy, cm, pass, 1.0));
  return hit;
}

Found Point(const CKezo& h, Cmanager* cm, double ox, double oy) {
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

void KezoProbes::Found::Set(CTheGame* o) {
  owner = o;
  kind = o ? o->GetFlags() : 0;
}

void CKezo::Collisions(Cmanager* cm1, Cmanager* cm2) {
  qelCHECK_TEXT(cm1 && cm2, "wskShelf && wskMonster",
                "KEZO - nulowe wskazniki managerow kolizji polek lub potworow", qelMsgAssertionFailed);
  if (!cm1) return;
  KezoProbes p;
  RideAndClear(p);
  AttackContacts(cm2);
  StompContacts(cm2);
  BodyContacts(cm1, cm2);
  PowerUpsUnderBody(cm2);
  ProbeSides(p, cm2);
  ProbeHeadAndChest(p, cm1);
  ProbeFeet(p, cm1);
  FindPickUp(p);
  StandOnFeet(p);
  WadeInSwamp(p);
  HoldRope(p);
  CatchFlyingRope(p);
  StopAtLedge(p);
  // The kinds under the feet are taken before the filter drops the feet on a teleport or a
  // checkpoint: the next step looks for exactly those.
  TakeKindsUnder(p);
  FilterFeet(p);
  TeleportOrCheckPoint(p);
  DeliverCarried(p, cm1);
  MeetWallsAndCeiling(p);
  RideAlignAndStepOn(p);
  StandByPickUp();
  Land(p, cm1);
  fWallContact = 0;
}

// Moves with the object below, then clears the pass's working members; the sweep starts as
// the speed.
void CKezo::RideAndClear(KezoProbes& p) {
  fNoRide = 0;
  if (o_lpStandOn && !(o_lpStandOn->GetFlags() & (kKindBox | kKindAttacked)))
    MoveBy(o_lpStandOn->GetVX(), o_lpStandOn->GetVY());
  else
    fNoRide = 1;
  fPickUpCandidate = fHeadBump = 0;
  o_lpStandOn = o_lpCandidate = nullptr;
  dRelocateDX = dRelocateDY = 0.0;
  p.sx = vx;
  p.sy = vy;
  o_lpLastStruck = nullptr;
}

// Side probes on the actors' map: the last owner found is the monster beside the hero.
void CKezo::ProbeSides(KezoProbes& p, Cmanager* cm2) {
  if (o_lpPotwor) return;
  double lx = vx, ly = 1.0, rx = vx, ry = 1.0, cx = vx, cy = 1.0;
  p.sideL = Sweep(*this, cm2, -10, -8, &lx, &ly, 0);
  p.sideR = Sweep(*this, cm2, 10, -8, &rx, &ry, 0);
  p.sideC = Sweep(*this, cm2, 0, -8, &cx, &cy, 0);
  p.sidePoint = Point(*this, cm2, 0, -4);
  for (const Found* f : {&p.sideL, &p.sideR, &p.sideC, &p.sidePoint})
    if (f->owner) o_lpPotwor = f->owner;
  if ((p.sideL.kind | p.sideR.kind | p.sideC.kind) & kKindHarms) {
    p.sideL.Drop();
    p.sideR.Drop();
    p.sideC.Drop();
  }
}

// Head, crown, waist and chest, each shortening the body's sweep in turn.
void CKezo::ProbeHeadAndChest(KezoProbes& p, Cmanager* cm1) {
  p.headL = Sweep(*this, cm1, -3, -40, &p.sx, &p.sy, 0);
  p.headR = Sweep(*this, cm1, 3, -40, &p.sx, &p.sy, 0);
  p.crownL = Sweep(*this, cm1, -5, -48, &p.sx, &p.sy, 0);
  p.crownR = Sweep(*this, cm1, 5, -48, &p.sx, &p.sy, 0);
  p.waistC = Sweep(*this, cm1, 0, -10, &p.sx, &p.sy, 0);
  p.waistL = Sweep(*this, cm1, -14, -10, &p.sx, &p.sy, 0);
  p.waistR = Sweep(*this, cm1, 14, -10, &p.sx, &p.sy, 0);
  p.chestFarL = Sweep(*this, cm1, -14, -30, &p.sx, &p.sy, 0);
  p.chestFarR = Sweep(*this, cm1, 14, -30, &p.sx, &p.sy, 0);
  p.chestL = Sweep(*this, cm1, -3, -30, &p.sx, &p.sy, 0);
  p.chestR = Sweep(*this, cm1, 3, -30, &p.sx, &p.sy, 0);
  p.chestC = Sweep(*this, cm1, 0, -30, &p.sx, &p.sy, 0);
  p.chestOutL = Sweep(*this, cm1, -6, -30, &p.sx, &p.sy, 0);
  p.chestOutR = Sweep(*this, cm1, 6, -30, &p.sx, &p.sy, 0);
  for (const Found* c : {&p.chestL, &p.chestR, &p.chestC, &p.chestOutL, &p.chestOutR})
    if (c->owner) dHangOffset = 30.0;
}

// Feet and sole; the difference of the two foot sweeps follows a slope. Falling, a foot that
// found nothing is swept again the fall's length.
void CKezo::ProbeFeet(KezoProbes& p, Cmanager* cm1) {
  double footSweepL = (vy == 0.0) ? -6.0 : vy, footSweepR = footSweepL;
  double fxL = p.sx, fxR = p.sx;
  p.footL = Sweep(*this, cm1, -3, -5, &fxL, &footSweepL, kFootPass);
  p.footR = Sweep(*this, cm1, 3, -5, &fxR, &footSweepR, kFootPass);
  if (OpenDoor(p.footL.kind)) p.footL.Drop();
  if (OpenDoor(p.footR.kind)) p.footR.Drop();
  p.sole = Point(*this, cm1, 0, -4);
  if ((p.sole.kind & kFootPass) || OpenDoor(p.sole.kind)) p.sole.Drop();
  const double d = footSweepR - footSweepL;
  if (d == 0.0)
    p.sy = footSweepR;
  else if (d > -6 && d < 6 && vx != 0.0)
    dY -= d * vx * (1.0 / 6.0);
  o_lpStandOn = nullptr;
  if (vy < 0) {
    footSweepL = footSweepR = vy;
    if (!p.footL.owner) {
      fxL = p.sx;
      p.footL = Sweep(*this, cm1, -3, -5, &fxL, &footSweepL, kFootPass);
    }
    if (!p.footR.owner) {
      fxR = p.sx;
      p.footR = Sweep(*this, cm1, 3, -5, &fxR, &footSweepR, kFootPass);
    }
    if (OpenDoor(p.footL.kind)) p.footL.Drop();
    if (OpenDoor(p.footR.kind)) p.footR.Drop();
    p.sole = Point(*this, cm1, 0, -4);
    if ((p.sole.kind & kFootPass) || OpenDoor(p.sole.kind)) p.sole.Drop();
  }
}

// Something to pick up beside the hero: only while crouching down for it.
void CKezo::FindPickUp(KezoProbes& p) {
  for (Found* f : {&p.sideL, &p.sideR, &p.sidePoint}) {
    if (!(f->kind & kCarriable)) continue;
    if ((!fKeyDown && !fCrouchUp) || fCarry) {
      f->Drop();
      fPickUpCandidate = 0;
    } else {
      fPickUpCandidate = 1;
      o_lpCandidate = f->owner;
    }
  }
}

// Standing: the right foot wins.
void CKezo::StandOnFeet(KezoProbes& p) {
  p.kindBelow = 0;
  if (p.footL.owner) {
    o_lpStandOn = p.footL.owner;
    p.kindBelow = p.footL.kind;
  }
  if (p.footR.owner) {
    o_lpStandOn = p.footR.owner;
    p.kindBelow = p.footR.kind;
  }
}

// Swamp under the feet (the hero sinks through), at the sides, or over the head.
void CKezo::WadeInSwamp(KezoProbes& p) {
  const bool swampFeet = ((p.footL.kind | p.footR.kind) & kSwamp) != 0;
  if ((!p.waistC.owner || !(p.waistC.kind & kSwamp)) && swampFeet) {
    fSwampJumped = 1;
    nDoubleJumpState = 3;
  } else {
    fSwampJumped = 0;
  }
  if (swampFeet) {
    fSwamp = fSwampDeep = 1;
    p.footL.Drop();
    p.footR.Drop();
    p.sole.Drop();
    fSomersault = 0;
  } else {
    fSwamp = fSwampDeep = 0;
  }
  if (!fSwamp && ((p.waistL.kind | p.waistR.kind | p.chestFarL.kind | p.chestFarR.kind) & kSwamp)) {
    fSwamp = 1;
    fSwampDeep = 0;
  }
  if ((p.headL.kind | p.headR.kind) & kSwamp) {
    fHurt = fHit = 1;
    nImmortalTime = 100;
    --nHearts;
    g_fHeartLost = 1;
    fSwamp = 0;
  }
}

// Ropes at the chest: grab one, or leap off it with the jump key and a direction.
void CKezo::HoldRope(KezoProbes& p) {
  fCanClimb = 0;
  const Found* ropeProbes[3] = {fFacingLeft ? &p.chestL : &p.chestR, fFacingLeft ? &p.chestOutL : &p.chestOutR,
                                &p.chestC};
  for (int i = 0; i < 3; ++i) {
    const Found& r = *ropeProbes[i];
    if (!(r.kind & kKindRope)) continue;
    if (!fCarry) fCanClimb = 1;
    if (i < 2) (fFacingLeft ? p.footL : p.footR).Drop();
    if (fClimbing) p.sole.Drop();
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
}

// Flying ropes: the first segment in reach on the facing side.
void CKezo::CatchFlyingRope(const KezoProbes& p) {
  if (fOnGround || fHardLanding || nRopeGrabDelay != 0) return;
  const Found* order[3] = {fFacingLeft ? &p.chestOutL : &p.chestOutR, fFacingLeft ? &p.chestL : &p.chestR,
                           &p.chestC};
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

// Ledge: the front foot over the gap while standing still.
void CKezo::StopAtLedge(const KezoProbes& p) {
  const bool frontOpen =
      fFacingLeft ? (!p.footL.owner && p.footR.owner) : (!p.footR.owner && p.footL.owner);
  const int ropeKinds = p.footL.kind | p.footR.kind | p.sole.kind | p.chestL.kind | p.chestR.kind | p.chestC.kind |
                        p.chestOutL.kind | p.chestOutR.kind;
  if (frontOpen && !fKeyLeft && !fKeyRight && !(ropeKinds & kKindRope) && fOnGround && !fInAir && !fGameOver &&
      !fKeyJump && !fJump && !fCrouch && !fFlip && !fJumpStruck && !fHardLanding) {
    vx = 0.0;
    if (!fOnLedge) {
      nCounter = 0;
      PlayLabel("SndOnOdge", nSourceSteps);
    }
    fOnLedge = 1;
  }
}

// Feet filters: nothing stands on a teleport, checkpoint, camera stop or rope; without a rope
// or shelf at the chest the climb ends.
void CKezo::FilterFeet(KezoProbes& p) {
  constexpr int kNotStoodOn = kKindPassage | kKindCheckPoint | kKindCameraStop | kKindRope;
  if (p.footL.kind & kNotStoodOn) p.footL.Drop();
  if (p.footR.kind & kNotStoodOn) p.footR.Drop();
  if (fClimbing && (p.sole.kind & kNotStoodOn)) p.sole.Drop();
  if (p.sole.kind & (kKindPassage | kKindCheckPoint)) p.sole.Drop();
  bool ropeAround = false;
  for (const Found* c : {&p.chestL, &p.chestR, &p.chestC, &p.chestOutL, &p.chestOutR})
    if (c->kind & (kKindShelf1 | kKindRope)) ropeAround = true;
  if (!ropeAround) {
    fClimbing = 0;
    if (o_lpStandOn && (o_lpStandOn->GetFlags() & (kKindRope | kKindCameraStop))) o_lpStandOn = nullptr;
  }
}

void CKezo::TakeKindsUnder(KezoProbes& p) { p.kindsUnder = p.footL.kind | p.footR.kind | p.sole.kind; }

// Teleport and checkpoint under the feet.
void CKezo::TeleportOrCheckPoint(KezoProbes& p) {
  if ((p.kindsUnder & kKindPassage) && o_lpStandOn) {
    dRelocateDX = o_lpStandOn->GetVX();
    dRelocateDY = o_lpStandOn->GetVY();
    if (dRelocateDX != 0.0 || dRelocateDY != 0.0) {
      if (!KezoSoundRuler::IsSourcePlaying(nSourceEffects)) PlayLabel("SndTeleport", nSourceEffects);
      g_fTransitionRequest = 1;
      fRelocate = 1;
      vx = vy = dJumpVelocity = 0.0;
    }
  } else if ((p.kindsUnder & kKindCheckPoint) && o_lpStandOn && (o_lpStandOn->GetFlags() & kKindCheckPoint)) {
    if (CCheckPoint* post = dynamic_cast<CCheckPoint*>(o_lpStandOn))
      post->Reach();
    else
      qelLOG('E', "KEZO - the owner of kind 0x%x is no checkpoint", o_lpStandOn->GetFlags());
    fStoreRespawn = 1;
  } else {
    return;
  }
  o_lpStandOn = nullptr;
  p.footL.Drop();
  p.footR.Drop();
  p.sole.Drop();
}

// A carried key or lift switch delivered: receivers first, then doors.
void CKezo::DeliverCarried(const KezoProbes& p, Cmanager* cm1) {
  if (!fCarryKey) return;
  static_cast<void>(Deliver(*this, cm1, {&p.waistR, &p.chestFarR, &p.crownR}, kKindReceiver, false) ||
                    Deliver(*this, cm1, {&p.crownL, &p.chestFarL, &p.waistL}, kKindReceiver, false) ||
                    Deliver(*this, cm1, {&p.headL, &p.headR}, kKindReceiver, false) ||
                    Deliver(*this, cm1, {&p.waistR, &p.chestFarR, &p.crownR}, kKindDoor, true) ||
                    Deliver(*this, cm1, {&p.crownL, &p.chestFarL, &p.waistL}, kKindDoor, true) ||
                    Deliver(*this, cm1, {&p.headL, &p.headR}, kKindDoor, true));
}

// Walls on either side and the ceiling; a foot on the ground ends the wall contact again.
void CKezo::MeetWallsAndCeiling(const KezoProbes& p) {
  if ((p.waistR.kind | p.chestFarR.kind | p.crownR.kind) & kKindShelfSolid)
    MeetWall(vx > 0 || fKeyRight || (fFlip && fFacingLeft), fBlockedRight, fBlockedLeft, fKeyRight, p.sx);
  else
    fBlockedRight = 0;
  if ((p.crownL.kind | p.chestFarL.kind | p.waistL.kind) & kKindShelfSolid)
    MeetWall(vx < 0 || fKeyLeft || (fFlip && !fFacingLeft), fBlockedLeft, fBlockedRight, fKeyLeft, p.sx);
  else
    fBlockedLeft = 0;
  if ((p.headL.kind | p.headR.kind) & kKindShelfSolid) MeetCeiling(p.sy, p.headL.owner && p.headR.owner);
  if (((p.footL.kind | p.footR.kind) & kKindShelfSolid) || p.footL.owner || p.footR.owner) fWallContact = 0;
}

void CKezo::MeetWall(bool towards, int& blocked, int otherBlocked, int& key, double sx) {
  blocked = towards ? 1 : 0;
  StopFlipAtWall();
  fWallContact = 1;
  dX += sx;
  if (blocked && !otherBlocked) {
    vx = 0.0;
    key = 0;
  }
  if (fGroundFound) dX -= dRideDX;
}

void CKezo::MeetCeiling(double sy, bool bothHeads) {
  StopFlipAtWall();
  if (vy > 0) {
    dJumpVelocity = 0.0;
    dY -= sy;
  }
  fWallContact = fHeadBump = 1;
  if (fGroundFound && bothHeads) dY -= dRideDY;
}

void CKezo::StopFlipAtWall() {
  if (fFlip || fHighKick) {
    fFlip = fHighKick = 0;
    fAttack = 1;
  }
}

// Riding alignment on a carrier, and telling the object below it is stood on.
void CKezo::RideAlignAndStepOn(const KezoProbes& p) {
  if (o_lpStandOn && (p.kindBelow & kKindCarrier)) SplitPosition(o_lpStandOn, &dX, &dY);
  if (o_lpStandOn && fGroundFound && fOnGround) o_lpStandOn->OnSteppedOn();
}

// Beside something to pick up, the hero counts as on the ground.
void CKezo::StandByPickUp() {
  if (fPickUpCandidate && (fJump || !fInAir)) fOnGround = 1;
}

// Landing: a foot found ground, no rope held and no wall met.
void CKezo::Land(KezoProbes& p, Cmanager* cm1) {
  if (fOnRope || !(p.footL.owner || p.footR.owner) || fWallContact) return;
  TouchDown(p);
  UnstickSole(p, cm1);
  EndJump(p);
}

void CKezo::TouchDown(const KezoProbes& p) {
  fGliding = fGlideKey = 0;
  fGroundFound = 1;
  if (nImmortalTime < 100) fHurt = 0;
  if (vy == 0.0 && fInAir && !fGroundSoundDone) {
    PlayLabel("SndGrounding", nSourceMove);
    fGroundSoundDone = 1;
  }
  if (vy < 0) {
    vy = p.sy;
    dJumpVelocity = 0.0;
    dY -= vy;
    if (vy < 0) {
      PlayLabel("SndGrounding", nSourceMove);
      fGroundSoundDone = 1;
    }
  }
}

// Lifts the hero pixel by pixel until the sole is out of the ground.
void CKezo::UnstickSole(KezoProbes& p, Cmanager* cm1) {
  if (!(p.sole.owner && vy <= 0 && !(p.sole.kind & kSwamp))) return;
  while (p.sole.owner && !(p.sole.kind & (kKindPassage | kSwamp | kKindRope))) {
    fSwamp = 0;
    dY -= 1.0;
    p.sole = Point(*this, cm1, 0, -4);
  }
  fOnGround = 1;
  fShot = 0;
}

// The landing phases run out, then the jump ends (and a crouch beside an object picks it up).
void CKezo::EndJump(const KezoProbes& p) {
  const int frames = BodyFrames();
  if (nJumpPhase < frames - 1 && fJumpAnim && !fSomersault) {
    if (!(fPickUpCandidate &&
          ((p.sideL.kind | p.sideR.kind | p.sideC.kind | p.sidePoint.kind) & (kKindAttacked | kKindBox))))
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
