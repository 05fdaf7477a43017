// The medium the hero moves in: the water line switches between the ground and the water
// tuning; swimming; standing and sinking in a swamp; riding the object below.
#include "hero/kezo.h"
#include "korvel_Diag.h"

namespace {
// Applied each tick above the speed limit: with dSpeed 3, a fall of 7 becomes 5, 3.57, then 2.55.
constexpr double kWaterDamping = 5.0 / 7.0;
}

// Y grows downwards, so a dY above the line's value is under water. The tuning sets are switched
// only when the line is crossed.
void CKezo::CheckWater() {
  const double w = dWaterLine;
  if (dY > w && dY < w + 1.0 && fKeyJump && vy > 0) {
    // Jumping out at the surface.
    fJump = fInAir = fHardLanding = fCrouch = fAttack = fSomersault = 0;
    fOnGround = 1;
    nDoubleJumpState = 3;
    // Lifts him over the line: 0.4 below becomes 4.6 above, so the test below restores the ground
    // tuning in the same call.
    dY -= 5.0;
  }
  if (dY <= w) {
    if (fInWater) {
      UseGroundSet();
      fInWater = fHardLanding = 0;
    }
  } else if (!fInWater) {
    UseWaterSet();
    fHardLanding = 0;
    fInWater = 1;
    fJump = 0;
    PlayLabel("SndPlumToWater", nSourceMove);
  }
  if (fInWater) {
    if (vy < -dSpeed) vy *= kWaterDamping;
    if (vx < -dSpeed || vx > dSpeed) vx *= kWaterDamping;
  }
}

void CKezo::Swim() {
  if (!fInWater) return;
  qelCHECK_TEXT(dInertion != 0, "dInertion", "KEZO - inercja ruchu rowna 0", qelMsgAssertionFailed);
  if (dInertion == 0) return;
  if (fKeyJump && !fOnRope && !fClimbing) {
    // A stroke counts only if the result stays under dSpeed: with dSpeed 3 and dInertion 6 it adds
    // 0.75, so 2.5 is left as it is.
    const double up = vy + 1.5 * dSpeed / dInertion;
    if (up < dSpeed) vy = up;
  }
  if (fKeyDown && !fOnGround && !fOnRope && !fClimbing) {
    const double down = vy - 1.7 * dSpeed / dInertion;
    if (down > -dSpeed) vy = down;
  }
  if (!fHeadBump || vy < 0)
    dY -= vy;
  else if (fKeyJump)
    vy = 0;
  if (fKeyLeft) {
    if (vx < -dSpeed) vx = -dSpeed;
    AccelerateLeft();
    // EndOfTick counts in water too, so the animation runs at double pace while a direction is
    // held.
    if (!fInAir) ++nCounter;
  } else if (fKeyRight) {
    if (vx > dSpeed) vx = dSpeed;
    AccelerateRight();
    if (!fInAir) ++nCounter;
  }
}

void CKezo::SwampStep() {
  if (!fSwamp) return;
  fJumpAnim = 0;
  // Run copies fGroundFound into fOnGround after this step, so both must be set.
  fOnGround = fGroundFound = 1;
  fInAir = fJump = 0;
  nDoubleJumpState = 0;
  fSomersault = 0;
  if (fSwampDeep) dY += 0.5;
}

void CKezo::MoveBy(double dx, double dy) {
  dRideDX = dx;
  dRideDY = dy;
  dX += dx;
  dY += dy;
  // Counts as support, which keeps Fall from starting.
  fGroundFound = 1;
}
