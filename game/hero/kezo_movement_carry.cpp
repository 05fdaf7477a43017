// Carrying, throwing and putting down an object, and crouching down and standing up.
#include "hero/kezo.h"
#include "korvel_Diag.h"

// Holds a carried object beside the hero, throws or drops it, and runs the crouch. Run calls
// CarryStep and then CrouchStep after the movement steps, so both work with this tick's position
// and fOnGround. The weight that Carry returns stays in dCarryWeight, which Jump takes off the
// take-off speed. Each release calls Throw before ClearCarry, because ClearCarry drops the
// pointer.
void CKezo::ClearCarry() {
  fCarry = 0;
  fCarryKey = 0;
  dCarryWeight = 0.0;
  o_lpDzwigam = nullptr;
}

void CKezo::CarryStep(Cmanager* cm1) {
  if (fCarry && o_lpDzwigam && !fFireHeld) {
    dCarryWeight = fFacingLeft ? o_lpDzwigam->Carry(1, dX - 5.0, dY - 40.0) : o_lpDzwigam->Carry(0, dX, dY - 30.0);
  }
  if (fCarry && o_lpDzwigam && fFireHeld) {
    // dRideDX is still this tick's ride here; EndOfTick zeroes it later.
    o_lpDzwigam->Throw(cm1, fFacingLeft, 8.0, dRideDX + vx);
    fCarryKey = 0;
    PlayLabel("SndThrowMonster", nSourceMove);
    ClearCarry();
  }
  if (!fTurning) {
    // A turn left on without its start (the turn was cut short) drops what is carried.
    if (fCarry && o_lpDzwigam && (fTurnLeft || fTurnRight)) {
      PlayLabel("SndBuu", nSourceMove);
      if (fTurnLeft)
        o_lpDzwigam->Throw(cm1, 0, 4.2, 0.2);
      else
        o_lpDzwigam->Throw(cm1, 1, 4.2, -0.2);
      ClearCarry();
    }
    dCarryOffsetX = dCarryOffsetY = 0.0;
    return;
  }
  if (!fCarry || !o_lpDzwigam) return;
  const int frames = BodyFrames();
  // With 8 frames, counters 0 to 3 push the object 4 a tick to one side and 4 to 7 bring it back.
  // Its height drifts 1.25 a tick, 10 over the cycle, which is the gap between the two resting
  // heights, 30 and 40.
  const bool firstHalf = nCounter % frames < frames / 2;
  if (fTurnLeft) {
    dCarryOffsetX += firstHalf ? 4.0 : -4.0;
    dCarryOffsetY -= 10.0 / frames;
  } else if (fTurnRight) {
    dCarryOffsetX += firstHalf ? -4.0 : 4.0;
    dCarryOffsetY += 10.0 / frames;
  }
  if (fFacingLeft)
    dCarryWeight = o_lpDzwigam->Carry(1, dX + dCarryOffsetX, dY - 30.0 + dCarryOffsetY);
  else
    dCarryWeight = o_lpDzwigam->Carry(0, dX + dCarryOffsetX, dY - 40.0 + dCarryOffsetY);
}

void CKezo::CrouchStep(Cmanager* cm1) {
  const bool turning = fTurnLeft || fTurnRight;
  if (!fOnRope && !fClimbing && fKeyDown && !turning && fOnGround && !fInWater && !fAttack && !fMonsterContact) {
    if (!fCrouch) {
      nCounter = 0;
      PlayLabel("SndCrouchDown", nSourceEffects);
    }
    fCrouch = 1;
    if (nCounter != 0 && nCounter % BodyFrames() == 0) {
      fCrouchDown = 1;
      // Holds the last frame: with 6 frames the counter goes from 6 to 5, is drawn as 5, and
      // EndOfTick makes it 6 again.
      --nCounter;
    }
  }
  if (fCarry && !fOnRope && !fClimbing && fKeyDown && !fCrouchDown) {
    qelCHECK_TEXT(cm1 != nullptr, "wskShelf", "KEZO - nulwoy wskazik do managera polek", qelMsgAssertionFailed);
    if (o_lpDzwigam) o_lpDzwigam->Throw(cm1, fFacingLeft, 0.0, 0.0);
    ClearCarry();
  }
  if (fKeyDown) return;
  if (fCrouch && !fMonsterContact) {
    PlayLabel("SndCrouchUp", nSourceEffects);
    if (fCrouchDown) fCrouchUp = 1;
    fCrouchDown = 0;
    const int last = Frames(fFacingLeft ? kSprKucanieL : kSprKucanieR) - 1;
    if (nCounter > last) nCounter = last;
    if (nCounter >= 2) {
      // EndOfTick adds one back, so the sprite runs backwards by one frame a tick until the
      // counter is below 2.
      nCounter -= 2;
    } else {
      fCrouchUp = fCrouch = 0;
      nCounter = 0;
    }
  }
}
