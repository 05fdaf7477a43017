// Timed phases of the hero's movement: attacks, turns, climbing a rope and hopping off a
// ledge. Each ends when the animation counter completes its sprite's cycle.
#include "base/camera.h"
#include "base/globals.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"

namespace {
// A non-zero multiple of a cycle: the phase has shown its last frame.
bool CycleDone(int counter, int cycle) { return cycle > 0 && counter != 0 && counter % cycle == 0; }
}  // namespace

// Ends finished attacks first and only then looks at the fire key, so a new attack can begin in
// the tick the old one ends. It runs after the body is drawn, so the last frame has been shown.
void CKezo::AttackStep() {
  if (fHighKick) {
    if (CycleDone(nCounter, Frames(kSprHiKickRight) - 1)) {
      fAttack = fHighKick = fChestStruck = 0;
    } else if (nCounter <= 9) {
      dX += fFacingLeft ? -1.0 : 1.0;
    }
  }
  // A down attack lasts until the ground is reached, whatever the counter says.
  if (fDownAttack && fOnGround) {
    fDownAttack = fAttack = fChestStruck = 0;
    if (g_lpCamera) g_lpCamera->Hold();
  }
  if (fKick && CycleDone(nCounter, Frames(kSprKickRight) - 1)) fAttack = fKick = fChestStruck = 0;
  if (fAttack && !fHighKick && !fKick && !fDownAttack && !fMonsterContact &&
      nCounter % BodyFrames() == BodyFrames() - 1) {
    fAttack = fChestStruck = 0;
    // Returns near the end of the crouch sprite, so the hero does not crouch down again from the
    // first frame.
    if (fKeyDown) nCounter = Frames(kSprKucanieR) - 2;
  }
  const bool turning = fTurnLeft || fTurnRight;
  if (fKeyFire && !turning && !fMonsterContact && !fInWater && !fHurt && !fSomersault && !fCarry && !fOnRope &&
      !fClimbing) {
    // Fire during an attack keeps it going without a new variant, sound or counter reset.
    if (fAttack || (!fOnGround && !fJump && !fInAir && !fCrouch)) {
      fAttack = 1;
      return;
    }
    const int variants = fCrouchDown ? nCrouchPunchSprites : fInAir ? nJumpPunchSprites : nPunchSprites;
    // nRandom 17 with 5 variants picks 2; an empty list gives 0 instead of dividing by zero.
    nPunchVariant = variants > 0 ? nRandom % variants : 0;
    // On a ledge LeaveEdge times its own phase by this counter, so it is left alone.
    if (!fOnLedge) nCounter = 0;
    if (fCrouchDown)
      PlayLabel("SndCiachCrouch", nSourceAttack);
    else if (fOnGround && !fOnLedge && !fHighKick && !fKick && !fFlip)
      PlayLabel(fSword ? "SndSword" : "SndCiachStojac", nSourceAttack);
    else if (fJump || fOnLedge)
      PlayLabel("SndCiachJump", nSourceAttack);
    fAttack = 1;
  }
}

// A turn ends over two calls: the first drops the turn flags and sets fTurnEnd, the next zeroes
// the counter. Run calls it before EndOfTick clears the direction keys, which decide here whether
// the run goes on.
void CKezo::TurnStep() {
  if (!fTurnLeft && !fTurnRight) fTurning = 0;
  if (fTurnEnd) {
    nCounter = 0;
    fTurnLeft = fTurnRight = fTurning = fTurnEnd = 0;
    return;
  }
  if (fTurnLeft && fTurnRight) return;
  if (!fTurnLeft && !fTurnRight) return;
  const int cycle = BodyFrames() - 1;
  const bool onRope = fOnRope || fClimbing;
  // Off the rope the counter is stepped below and must hit the last frame exactly. On a rope or
  // while climbing it is driven elsewhere, so any multiple ends the turn, 0 included.
  const bool ended = nCounter == cycle || (onRope && cycle > 0 && nCounter % cycle == 0);
  if (ended) {
    if (fTurnLeft) {
      fTurnLeft = fTurning = 0;
      if (!fKeyLeft) fRun = 0;
    } else {
      fTurnRight = fTurning = 0;
      if (!fKeyRight) fRun = 0;
    }
    fTurnEnd = 1;
    return;
  }
  if (!onRope && !(fTurnRight && fLever)) ++nCounter;
  fTurnEnd = 0;
}

void CKezo::ClimbStep() {
  if (fKeyLeft && fKeyRight) fClimbing = 0;
  if (!fCanClimb) fJumpStruck = 0;
  if (fJumpStruck && fClimbing) fClimbing = fKeyJump = 0;
  if (!fClimbing) return;
  if (fClimbUp) {
    dY -= 2.0;
    ++nCounter;
    PlayLabel("SndClimbing", nSourceMove);
  } else if (fKeyDown) {
    dY += 2.0;
    // Climbing down plays the sprite backwards. Wrapping from 0 to the frame count keeps the
    // counter from going negative, which Run checks for.
    if (nCounter == 0) nCounter = Frames(kSprClimbR);
    --nCounter;
    PlayLabel("SndClimbing", nSourceMove);
  } else {
    const int cycle = Frames(kSprClimbR) - 1;
    if (cycle > 0) nCounter %= cycle;
    // Lets a half-finished movement run out: with 8 frames, 5 goes to 6, then 7, which wraps to 0
    // and stays there.
    if (nCounter != 0) ++nCounter;
  }
}

// Waits for a direction key or the end of the animation, then hops off. The flight set up here is
// already moved by JumpSteer in the same tick.
void CKezo::LeaveEdge() {
  if (!fOnLedge || fDying || fJumpStruck) return;
  if (!(fKeyLeft || fKeyRight) && !CycleDone(nCounter, BodyFrames() - 1)) return;
  fOnLedge = 0;
  if (!fFacingLeft && !fKeyLeft) {
    vx = 3.0;
    dX += 6.0;
  } else {
    vx = -3.0;
    dX -= 6.0;
  }
  dY -= 4.0;
  dJumpVelocity = 6.0;
  fJump = fInAir = 1;
  nCounter = 0;
  if (!fAttack)
    fHardLanding = 1;
  else
    fJumpAnim = 1;
}
