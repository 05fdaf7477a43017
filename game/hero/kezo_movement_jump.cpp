// Jumping: take-off, the discrete flight model (gravity once per completed step of
// dJumpSpeed ticks), steering in the air, the double jump and its window, and falling with
// the hard landing.
#include "hero/kezo.h"
#include "korvel_Diag.h"

namespace {
// Once the key is released, state 0 becomes 2 when dJumpVelocity is below this, near the top of
// the flight.
constexpr double kDoubleJumpOpensBelow = 2.0;
// Below this speed the state becomes 1, and a second jump is no longer accepted.
constexpr double kDoubleJumpClosesBelow = -12.0;
}

// Starts a flight in one of two ways: from the ground with the jump key, or from a non-zero
// bouncePower, which needs neither key nor ground. Run passes 0, so its call covers only the
// first. Neither moves the hero beyond the lift of 3; Fly does the rest.
void CKezo::Jump(int bouncePower) {
  const double p = bouncePower;
  const bool groundTakeOff = !fJump && fKeyJump && !fInAir && fOnGround && !fInWater;
  if ((groundTakeOff || (fClimbing && fKeyJump && (fKeyLeft || fKeyRight))) && !fAttack && !fClimbing)
    PlayLabel("SndHop", nSourceMove);
  if (!fOnRope && !fClimbing && groundTakeOff && !fCrouch && !fAttack && !fMonsterContact) {
    dJumpDamp = 1.0;
    nJumpPhase = 0;
    dY -= 3.0;
    // A load shortens the jump: power 12 with weight 3 starts at 9.
    dJumpVelocity = (fSwamp ? dSwampJumpPower : dJumpPower) - dCarryWeight + p;
    dJumpStep = 0.0;
    fJump = fJumpAnim = fInAir = 1;
    fOnGround = fRun = 0;
  }
  if (bouncePower != 0) {
    if (!fAttack) PlayLabel("SndHop", nSourceMove);
    dJumpDamp = 1.0;
    nJumpPhase = 0;
    dY -= 3.0;
    // With power 12, no load, a current speed of -4 and a bounce of 8, holding the key gives 12 +
    // 8 = 20; without it the bounce only adds to the fall, giving 4.
    if (fKeyJump) dJumpVelocity = dJumpPower - dCarryWeight;
    dJumpVelocity += p;
    dJumpStep = 0.0;
    fJump = fJumpAnim = fInAir = 1;
    // State 3 makes the player let go of the key before the second jump can open.
    nDoubleJumpState = 3;
    fOnGround = fRun = 0;
  }
}

void CKezo::DoubleJump() {
  if (fDoubleJump && nDoubleJumpState == 2 && fKeyJump && !fOnRope && !fClimbing && !fCarry) {
    dJumpVelocity = dJumpPower;
    dJumpStep = 0.0;
    fAttack = 0;
    vx *= 1.5;
    nJumpPhase = 8;
    dJumpDamp = 1.0;
    fJump = fJumpAnim = fInAir = 1;
    fOnGround = 0;
    nDoubleJumpState = 1;
    nCounter = 0;
    fSomersault = 1;
    fRun = 0;
    PlayLabel("SndJJ", nSourceMove);
  }
  if (!fKeyJump && fJump && !fInWater) {
    if (nDoubleJumpState == 3) nDoubleJumpState = 0;
    // Letting go of the key cuts the rise: Fly multiplies vy by this damping while vy is above it.
    dJumpDamp = dVertBreaks;
    if (nDoubleJumpState == 0 && dJumpVelocity < kDoubleJumpOpensBelow) nDoubleJumpState = 2;
    if (dJumpVelocity < kDoubleJumpClosesBelow) nDoubleJumpState = 1;
  } else if (fKeyJump && !fOnRope && !fClimbing && nDoubleJumpState == 0 && !fInWater) {
    // Holding the key in state 0 uses up the chance, so the second jump needs a fresh press made
    // in state 2.
    nDoubleJumpState = 1;
  }
}

void CKezo::JumpSteer() {
  if (!fJump || fInWater || fOnRope || fClimbing) return;
  qelCHECK_TEXT(dJumpSpeed != 0, "dJumpSpeed", "KEZO - Sila skoku rowna sie 0", qelMsgAssertionFailed);
  qelCHECK_TEXT(dJumpInertion != 0, "dJumpInertion", "KEZO - Inercja skoku rowna sie 0", qelMsgAssertionFailed);
  if (dJumpSpeed == 0 || dJumpInertion == 0) return;
  // Fly runs even with no direction key, since it makes the vertical movement; GlideStep takes its
  // place during a glide.
  if (!fGliding) Fly();
  if (fShot) return;
  // With range 10, speed 8 and inertion 5 the limit is 5 and the step 2. A vx of 4 still grows to
  // 6, and then nothing more is added.
  const double limit = 4.0 * dJumpRange / dJumpSpeed;
  const double step = dJumpRange / dJumpInertion;
  if (fKeyLeft && !fBlockedLeft) {
    if (vx > -limit) vx -= step;
    fFacingLeft = 1;
    dX += vx;
  } else if (fKeyRight && !fBlockedRight) {
    if (vx < limit) vx += step;
    fFacingLeft = 0;
    dX += vx;
  }
}

void CKezo::Fly() {
  qelCHECK_TEXT(dJumpSpeed != 0, "dJumpSpeed", "KEZO - Sila skoku rowna sie 0", qelMsgAssertionFailed);
  if (dJumpSpeed == 0) return;
  fHighKick = fKick = fFlip = 0;
  if (fSwamp && fJumpStruck && !fSwampJumped) dJumpVelocity = dSwampJumpPower;
  vy = dJumpVelocity / dJumpSpeed;
  // Sums the undamped vy, so damping lowers the height gained but not the length of a step. With
  // velocity 12 and dJumpSpeed 4 the sum runs 3, 6, 9, 12, and gravity is taken off on the fourth
  // tick.
  dJumpStep += vy;
  if (vy - dJumpDamp > 0) vy *= dJumpDamp;
  const bool stepDone =
      (dJumpStep >= 0 && dJumpVelocity <= dJumpStep) || (dJumpStep <= 0 && dJumpStep <= dJumpVelocity);
  if (stepDone) {
    // A rising step that overshoots does not move on its last tick: velocity 10 at 4 a tick sums
    // to 12, so that tick adds no height.
    if (dJumpStep > dJumpVelocity) vy = 0;
    dJumpVelocity -= dGravity;
    dJumpStep = 0.0;
    if (!fShot) vx *= dBreaks;
    if (dJumpVelocity > -0.5 * dJumpPower && dJumpVelocity < 0.5 * dJumpPower && nJumpPhase < Frames(kSprSkokR) - 1)
      ++nJumpPhase;
  }
  // Caps the fall. Fall flags a hard landing at 1.4 times the power, so that stays just within
  // reach of this cap.
  if (dJumpVelocity < -1.5 * dJumpPower) dJumpVelocity = -1.5 * dJumpPower;
  dY -= vy;
  if (!fHurt && (fAttack || fSomersault))
    ++nCounter;
  else if (!fDying && !fHardLanding)
    nCounter = nJumpPhase;
  if (fSomersault && nCounter % BodyFrames() == BodyFrames() - 1) fSomersault = 0;
}

// Turns the loss of support into a flight already past its top: speed -1 and the last jump phase.
// State 0 lets a hero who walked off an edge still make the second jump. Run calls it after
// fOnGround has been refreshed.
void CKezo::Fall() {
  if (!fJump && !fOnRope && !fClimbing && !fOnGround && !fGroundFound) {
    fInAir = 1;
    fKeyDown = 0;
    if (fInWater && dInertion != 0) {
      // Draws vy towards -dSpeed / 3 from both sides: with dSpeed 3, -0.5 sinks faster and -1.2
      // slows down.
      vy += (vy <= -dSpeed / 3.0 ? 1 : -1) * dGravity / dInertion;
      if (fHeadBump && fKeyJump)
        vy = 0;
      else
        dY -= vy;
    }
    fJump = 1;
    dJumpVelocity = -1.0;
    dJumpStep = 0.0;
    nJumpPhase = Frames(kSprSkokR) - 1;
    dJumpDamp = 1.0;
    fJumpAnim = 1;
    fOnGround = 0;
    nDoubleJumpState = 0;
    fRun = 0;
  }
  if (fInAir) {
    qelCHECK_TEXT(dJumpSpeed != 0, "dJumpSpeed", "KEZO - Sila Skoku rowna sie 0", qelMsgAssertionFailed);
    if (dJumpSpeed != 0 && vy <= -1.4 * dJumpPower / dJumpSpeed) {
      if (!fInWater && !fAttack) fHardLanding = 1;
      if (!fAttack) {
        fJumpAnim = 0;
        nCounter = 0;
      }
    }
    fTurnLeft = fTurnRight = 0;
  }
  if (fOnGround && fHardLanding) {
    if (fCarry && o_lpDzwigam) {
      o_lpDzwigam->Throw(lpShelfManager, fFacingLeft, 4.2, 0.2);
      ClearCarry();
    }
    const int cycle = BodyFrames() - 1;
    // The landing holds the hero still for one pass of the sprite. The counter was zeroed during
    // the fast fall and is advanced here, because EndOfTick skips it.
    if (nCounter != 0 && cycle > 0 && nCounter % cycle == 0) {
      fHardLanding = 0;
      nCounter = 0;
      fRun = 0;
    } else {
      vx = 0.0;
      ++nCounter;
    }
  }
}
