// The hero's input actions: the key dispatch of the game step calls them before the tick,
// and they raise the requests that the tick's steps carry out; the cannon is aimed, fired
// and left from here, and a flying rope let go. The key history and the developer key
// sequences compared with it live here too.
#include <cstring>

#include "base/globals.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "mechanisms/cannon.h"
#include "mechanisms/flying_rope.h"

// Flip, high kick and kick are ground attacks; the down attack is the air's.
void CKezo::Flip() {
  if (!fOnGround || fFlip || fInCannon || fClimbing || fOnRope || fJumpStruck) return;
  // The flip travels away from the side he faces, so the wall tested is the one behind him;
  // HighKick tests the one in front.
  if (fFacingLeft ? fBlockedRight : fBlockedLeft) return;
  PlayLabel("SndFiflak", nSourceAttack);
  fTurnLeft = fTurnRight = fTurning = 0;
  fTurnEnd = 1;
  fHighKick = fKick = 0;
  fFlip = 1;
  nCounter = 0;
}

// Carries out the flip that Flip requested, timed by nCounter, which Flip set to 0. Leaving the
// ground cancels it.
void CKezo::FlipStep() {
  if (!fFlip) return;
  if (fInAir) {
    fFlip = 0;
    return;
  }
  // Two bursts of movement with a pause between: counter values 5 to 14 and 21 to 29 are 19 steps
  // of 6, so 114 in all when each value is seen once.
  if ((nCounter >= 5 && nCounter <= 14) || (nCounter >= 21 && nCounter <= 29)) dX += fFacingLeft ? 6.0 : -6.0;
  const int cycle = Frames(kSprFiflakRight) - 1;
  // A missing sprite counts as one frame, making cycle 0, so the first test prevents a division by
  // zero. Counter 0 is excluded because 0 % cycle is 0 and would end the flip as it begins.
  if (cycle > 0 && nCounter != 0 && nCounter % cycle == 0) fFlip = 0;
}

void CKezo::DownAttack() {
  // Positive vy is upward: a rise of 2.0 or more refuses the attack, while 1.5 or any fall allows
  // it.
  if (fDownAttack || !fInAir || vy >= 2.0 || fSomersault || fGliding) return;
  PlayLabel("SndStomp", nSourceAttack);
  vx = 0.0;
  vy = -10.0;
  fDownAttack = fAttack = 1;
  fJump = 0;
  nCounter = 0;
}

void CKezo::HighKick() {
  if (!fOnGround || fFlip || fLever || fHighKick || fKick || fInCannon || fClimbing || fOnRope) return;
  if (fFacingLeft ? fBlockedLeft : fBlockedRight) return;
  PlayLabel("SndHiKick", nSourceAttack);
  fAttack = fHighKick = 1;
  nCounter = 0;
}

void CKezo::Kick() {
  if (!fOnGround || fFlip || fLever || fHighKick || fKick || fInCannon || fClimbing || fOnRope || fSword) return;
  PlayLabel("SndKick", nSourceAttack);
  fAttack = fKick = 1;
  nCounter = 0;
}

void CKezo::Fire() {
  // A carried object takes the fire key in either branch, even during a flip, at a lever or when
  // hurt. Empty-handed, the key becomes an attack request only outside those states, off a ledge
  // and with fFireHeld clear.
  if (!fFlip && !fLever && !fHurt) {
    if (fCarry) {
      fFireHeld = 1;
      nCounter = 0;
    } else if (!fFireHeld && !fOnLedge) {
      fKeyFire = 1;
      fRun = 0;
    }
  } else if (fCarry) {
    fFireHeld = 1;
    nCounter = 0;
  }
}

namespace {

// One side of the walk: left = true walks left. The right walk mirrors the left one.
void Walk(CKezo& h, bool left) {
  // References make one body serve both directions, writing straight into the hero's flags;
  // turnOther is a copy because it is only read.
  int& keyThis = left ? h.fKeyLeft : h.fKeyRight;
  int& keyOther = left ? h.fKeyRight : h.fKeyLeft;
  int& blockedThis = left ? h.fBlockedLeft : h.fBlockedRight;
  int& blockedOther = left ? h.fBlockedRight : h.fBlockedLeft;
  int& turnThis = left ? h.fTurnLeft : h.fTurnRight;
  const int turnOther = left ? h.fTurnRight : h.fTurnLeft;
  const int facingThis = left ? 1 : 0;
  if (h.fInCannon) {
    if (!h.fFlip && !h.fDownAttack) {
      h.fFacingLeft = facingThis;
      if (CCannon* cannon = dynamic_cast<CCannon*>(h.o_lpCannon)) {
        if (left)
          cannon->AimPrev();
        else
          cannon->AimNext();
      }
    }
    return;
  }
  // This comes before the dying, hit and lever test, so a hero on a rope still changes his facing
  // and direction key in those states.
  if (!h.fFlip && !h.fDownAttack && (h.fOnRope || h.o_lpRope)) {
    keyOther = 0;
    keyThis = 1;
    h.fFacingLeft = facingThis;
  }
  if (h.fDying || h.fHit || h.fLever) return;
  if (h.fCrouch) h.fFacingLeft = facingThis;
  if (h.fClimbing && h.fFacingLeft != facingThis && !h.fJump && !keyOther) ++h.nCounter;
  if (h.fInWater) {
    keyThis = 1;
    keyOther = 0;
    h.fFacingLeft = facingThis;
    h.LeaveEdge();
    return;
  }
  if (!(h.fHardLanding && h.fOnGround)) {
    // A turn starts only when no turn the other way runs: both at once would hold the turn
    // step for ever.
    if (h.fFacingLeft != facingThis && !h.fInAir && !turnOther && !h.fHurt && !h.fCrouch && !h.fSomersault &&
        !h.fOnRope) {
      // The counter restarts only when a turn begins. On a climb it is kept, since the line for
      // climbers above advances it.
      if (!turnThis && !h.fClimbing) h.nCounter = 0;
      turnThis = 1;
      h.fTurning = 1;
      h.fFacingLeft = facingThis;
      h.PlayLabel("SndTurnShort", h.nSourceEffects);
    }
    if (!h.fHurt && !h.fCrouch && (h.fFacingLeft == facingThis || (!h.fRun && !h.fAttack))) {
      // A wall on this side withholds the key but not the facing; walking this way also clears the
      // block on the opposite side.
      if (!blockedThis) keyThis = 1;
      blockedOther = 0;
      h.fFacingLeft = facingThis;
      keyOther = 0;
      // For a hero starting from rest this makes the modulo below 0, so the run begins in the same
      // call. During an attack the counter is kept and the run waits for a whole body cycle: with
      // 8 frames and a count of 11, until 16.
      if (!h.fRun && !h.fAttack && !h.fSomersault && !h.fClimbing && !h.fGliding) h.nCounter = 0;
      if (!h.fKeyDown && (h.fGroundFound || h.fOnGround) && h.nCounter % h.BodyFrames() == 0) h.fRun = 1;
    }
    // In the air the key is taken even when hurt, crouching or attacking, which the ground rules
    // above refuse.
    if (h.fInAir) {
      if (!blockedThis) keyThis = 1;
      blockedOther = 0;
      h.fFacingLeft = facingThis;
      keyOther = 0;
    }
  }
  h.LeaveEdge();
}

// The part of the held jump key that also serves a new strike in a swamp.
void JumpRequest(CKezo& h) {
  h.fKeyDown = h.fCrouch = 0;
  if (!h.fClimbing) h.fJumpStruck = 1;
  // Leaping off a climb needs a direction key as well as jump.
  if (h.fClimbing && (h.fKeyLeft || h.fKeyRight)) {
    if (!h.nRopeLeaveDelay) h.PlayLabel("SndHop", h.nSourceMove);
    h.fClimbUp = h.fCanClimb = 0;
    // Keeping the rope here would let the next collision pass move the hero with it.
    if (h.o_lpStandOn && (h.o_lpStandOn->GetFlags() & kKindRope)) h.o_lpStandOn = nullptr;
    if (h.fInWater) h.fSomersault = 0;
    h.fClimbing = h.fCanClimb = 0;
    h.dJumpDamp = 1.0;
    h.dJumpStep = 0.0;
    h.nJumpPhase = 0;
    h.fJump = 1;
    h.dJumpVelocity = h.dJumpPower - h.dCarryWeight;
    h.fJumpAnim = h.fInAir = 1;
    h.fOnGround = h.fRun = 0;
    h.fKeyJump = 1;
    h.nDoubleJumpState = 3;
  }
  if (!h.fHurt && !h.fSomersault) {
    if (!h.fClimbing) h.fKeyJump = 1;
    h.fRun = h.fTurnRight = h.fTurnLeft = 0;
  }
}

}  // namespace

void CKezo::WalkLeft() { Walk(*this, true); }
void CKezo::WalkRight() { Walk(*this, false); }

void CKezo::OnJumpKey() {
  fOnLedge = 0;
  if (fInCannon && o_lpCannon) {
    CCannon* cannon = dynamic_cast<CCannon*>(o_lpCannon);
    // Without a cannon object, 0.5 makes vx zero, a shot straight up. With dJumpPower 20, a t of 1
    // gives vx 10 and a t of 0 gives -10.
    const double t = cannon ? cannon->Shoot() : 0.5;
    dJumpDamp = 1.0;
    o_lpCannon = nullptr;
    fInCannon = 0;
    nJumpPhase = 0;
    vx = dJumpPower * 0.5 * (2.0 * t - 1.0);
    dJumpStep = 0.0;
    fJump = fJumpAnim = fInAir = 1;
    fOnGround = fRun = fKeyJump = 0;
    nDoubleJumpState = 3;
    fShot = 1;
    dJumpVelocity = 3.0 * dJumpPower - dCarryWeight;
    return;
  }
  if (fFlip) return;
  // HoldRope refuses a climb while this cooldown is not zero, so the rope just left is not caught
  // again at once.
  if (fClimbing && (fKeyLeft || fKeyRight) && !nRopeLeaveDelay) nClimbCooldown = 3;
  if (fSwamp) nDoubleJumpState = 3;
  // Jump lets go of the lever first; with fLever cleared, the test below no longer stops the jump
  // request.
  if (fLever && !fJumpStruck && !fKeyFire) {
    fLever = fLeverRunBack = fLeverRunFore = 0;
    nCounter = 0;
    fLeverForward = 1;
    fKeyUp = 0;
  }
  // In a swamp the held key does nothing more; OnJumpKeyStruck makes the request there, so each
  // jump needs a new strike.
  if (fSwamp || fHardLanding || fLever) return;
  JumpRequest(*this);
}

void CKezo::OnJumpKeyStruck() {
  if (fOnRope || (o_lpFlyingRope && o_lpRope)) {
    // CatchFlyingRope catches nothing until this delay is back at 0.
    nRopeGrabDelay = kRopeGrabDelay;
    fOnRope = 0;
    qelCHECK_TEXT(o_lpRope != nullptr, "o_lpFlyingRope",
                  "Jak to sie stalo ze Kezo ma flage hustania sie na linie a nie ma do niej wskaznika????????",
                  qelMsgAssertionFailed);
    CFlyingRope* rope = dynamic_cast<CFlyingRope*>(o_lpRope);
    vx = rope ? rope->GetSwingSpeed() : 0.0;
    if (rope) rope->Release();
    dJumpVelocity = 24.0;
    fOnGround = fGroundFound = 0;
    fJump = 1;
    dX += vx;
    vy = 0.0;
    // Both pointers go together, because the pair alone would count as hanging on the rope at the
    // next strike.
    o_lpFlyingRope = o_lpRope = nullptr;
    fJumpStruck = fInAir = 1;
  }
  // A leap from a flying rope has just set fInAir and a vy of 0, so the same strike can also
  // request a glide.
  if (fGlide && fInAir && !fAttack && !fGliding && vy < 2.0 && !fCarry) {
    fGlideKey = 1;
    nCounter = 0;
  }
  if (fSwamp && !fHardLanding) JumpRequest(*this);
}

void CKezo::Climb() {
  if (fFlip) return;
  // fKeyFire is tested here before the next statement clears it; the other order would let an up
  // request through during a fire request.
  if (fOnGround && !fInAir && !fHardLanding && !fJump && !fKeyFire && !fJumpStruck && !fAttack && !fLever && !fCarry)
    fKeyUp = 1;
  fKeyFire = 0;
  if (fClimbing && !fJumpStruck) {
    if (!fHardLanding && !fDying) fClimbUp = 1;
    return;
  }
  if (fHardLanding || fDying) return;
  // fCanClimb comes from HoldRope in the collision pass. This call only takes hold; fClimbUp is
  // raised by later calls, once fClimbing is set.
  if (fCanClimb && !fAttack && !fJumpStruck) {
    vx = vy = 0.0;
    fClimbing = 1;
    fJump = fJumpAnim = fInAir = fSomersault = 0;
    nDoubleJumpState = 3;
    if (o_lpStandOn && (o_lpStandOn->GetFlags() & kKindRope) && !fHurt) dX = o_lpStandOn->GetX();
  }
}

void CKezo::Crouch() {
  if (fFlip || fLever) return;
  fKeyFire = 0;
  if (fOnLedge) {
    LeaveEdge();
    return;
  }
  if (fSwamp) return;
  if (fInWater) fKeyDown = 1;
  if (!fHurt && !fTurnLeft && !fTurnRight && !fSomersault && !fKeyJump && !fInAir && !fHardLanding && !fDying &&
      !fKeyUp) {
    if (fAttack) fCrouch = 1;
    fKeyDown = 1;
    fRun = 0;
  }
}

void CKezo::LeaveCannon() {
  fKeyUpStruck = 1;
  if (fInCannon) {
    fInCannon = fKeyUpStruck = 0;
    qelCHECK_TEXT(o_lpCannon != nullptr, "o_lpCannon", "Dlaczego nie ma wskaznika na Cannon kiedy kezo jest w dziale",
                  qelMsgAssertionFailed);
    if (CCannon* cannon = dynamic_cast<CCannon*>(o_lpCannon)) cannon->StopFuse();
    o_lpCannon = nullptr;
  }
}

namespace {
void Remember(CKezo& h, int code) {
  // A full history drops new codes instead of shifting out old ones, until CheckKeySequences
  // empties it.
  if (h.nKeyHistoryCount < CKezo::kListMax) h.nKeyHistory[h.nKeyHistoryCount++] = code;
}
}  // namespace

void CKezo::HistoryLeft() { Remember(*this, 1); }
void CKezo::HistoryUp() { Remember(*this, 2); }
void CKezo::HistoryRight() { Remember(*this, 3); }
void CKezo::HistoryDown() { Remember(*this, 4); }
void CKezo::HistoryJump() { Remember(*this, 5); }

namespace {

// The last codes of the history, oldest first, match the digits.
bool Ends(const CKezo& h, const char* digits) {
  const int n = static_cast<int>(std::strlen(digits));
  // Only the tail has to match: history 2, 5, 3, 5, 1 ends in "5351", compared from index 5 - 4 =
  // 1.
  if (h.nKeyHistoryCount < n || h.nKeyHistoryCount > CKezo::kListMax) return false;
  for (int i = 0; i < n; ++i)
    if (h.nKeyHistory[h.nKeyHistoryCount - n + i] != digits[i] - '0') return false;
  return true;
}

void Boost(CKezo& h) {
  h.fInAir = 1;
  h.dJumpVelocity = 40.0;
  h.fJump = 1;
  h.fOnGround = 0;
  // Smaller y is higher, so this lifts him 10 off the ground at once.
  h.dY -= 10.0;
  h.fGroundFound = 0;
  h.nDoubleJumpState = 3;
  h.fJumpAnim = 1;
  h.fClimbing = h.fCanClimb = 0;
}

}  // namespace

void CKezo::CheckKeySequences() {
  if ((Ends(*this, "5351") || Ends(*this, "5545")) && fOnGround) {
    Boost(*this);
  } else if (Ends(*this, "3545")) {
    fDoubleJump = 1;
    fGlide = 0;
  } else if (Ends(*this, "5253")) {
    fGlide = 1;
    fDoubleJump = 0;
  } else if (Ends(*this, "25154352")) {
    for (int i = 0; i < nIloscRun; ++i)
      if (tabRun[i].lpObject) tabRun[i].lpObject->Hit(0.0, 100.0);
  } else if (Ends(*this, "2551")) {
    g_fLevelChangeRequest = 1;
    g_nExitStartFrame = 0;
    g_nExitSteps = 1;
  } else if (Ends(*this, "5414")) {
    if (!fImmortal) {
      fImmortal = 1;
      nImmortalTime = 3000000;
    } else {
      // A second entry leaves a short remainder instead of clearing fImmortal here.
      nImmortalTime = 10;
    }
  }
  // The history is emptied whether or not a sequence matched, so a sequence must be complete
  // within one check.
  for (int& code : nKeyHistory) code = 0;
  nKeyHistoryCount = 0;
}
