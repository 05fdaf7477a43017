// Walking and braking: a held key adds dSpeed / dInertion a tick up to dSpeed, braking on
// the ground takes as much off; slow remainders stop the hero.
#include <algorithm>

#include "hero/kezo.h"
#include "korvel_Diag.h"

// Changes the horizontal speed and moves the hero by it. Run calls Brake first: with a direction
// key held and no crouch or ground attack it leaves vx alone, and CheckRun then speeds up through
// AccelerateLeft or AccelerateRight. Otherwise Brake slows him and moves him itself. In water Swim
// calls the two Accelerate methods instead of CheckRun.
void CKezo::CheckRun() {
  if (!fOnRope && !fClimbing && !fInAir && ((!fFacingLeft && vx > 0.5) || (fFacingLeft && vx < -0.5))) fRun = 1;
  if (fInWater) return;
  const bool free = !fOnRope && !fClimbing && !fInAir && !fKeyJump && !fCrouch && !fAttack && !fMonsterContact;
  if (!free) return;
  if (fKeyLeft) {
    // A jump or somersault can leave vx above walking speed, so it is cut back first.
    vx = std::max(vx, -dSpeed);
    AccelerateLeft();
    fRun = 1;
  } else if (fKeyRight) {
    vx = std::min(vx, dSpeed);
    AccelerateRight();
    fRun = 1;
  }
}

void CKezo::AccelerateRight() {
  if (fBlockedRight || fKeyLeft || fTurnLeft) return;
  qelCHECK_TEXT(dInertion != 0, "dInertion", "KEZO - inercja ruchu rowna 0", qelMsgAssertionFailed);
  if (dInertion == 0) return;
  // With dSpeed 3 and dInertion 6 a step is 0.5: 2.8 stays 2.8 rather than pass 3, and the hero
  // still moves by it.
  if (vx + dSpeed / dInertion <= dSpeed) vx += dSpeed / dInertion;
  dX += fSwamp ? vx / dSwampBreaks : vx;
}

// Mirror of AccelerateRight; with both keys held neither one moves him.
void CKezo::AccelerateLeft() {
  if (fBlockedLeft || fKeyRight || fTurnRight) return;
  qelCHECK_TEXT(dInertion != 0, "dInertion", "KEZO - inercja ruchu rowna 0", qelMsgAssertionFailed);
  if (dInertion == 0) return;
  if (vx - dSpeed / dInertion >= -dSpeed) vx -= dSpeed / dInertion;
  dX += fSwamp ? vx / dSwampBreaks : vx;
}

void CKezo::Brake() {
  qelCHECK_TEXT(dInertion != 0, "dInertion", "KEZO - Inercja ruchu rowna sie 0", qelMsgAssertionFailed);
  if (dInertion == 0) return;
  // A hit's push fades at half the normal rate and blocks ordinary braking until vx is back within
  // dSpeed.
  if (fShot) {
    const double step = dSpeed / (2.0 * dInertion);
    vx += vx > 0 ? -step : step;
    dX += vx;
    if (vx > -dSpeed && vx < dSpeed) fShot = 0;
    return;
  }
  const bool walkOwnsSpeed = (fKeyLeft || fKeyRight) && !fCrouch && (fInAir || !fAttack);
  if (walkOwnsSpeed || fBlockedRight || fOnRope || fClimbing) return;
  vx = std::clamp(vx, -dSpeed, dSpeed);
  if (!fJump) {
    // Towards 0, not past it.
    const double step = dSpeed / dInertion;
    vx = vx > 0 ? std::max(0.0, vx - step) : std::min(0.0, vx + step);
  }
  // In water a drift from 0.1 to 0.3 is kept but does not move him.
  if (vx >= 0.3 || vx <= -0.3)
    dX += vx;
  else if (!fInWater || (vx < 0.1 && vx > -0.1))
    vx = 0.0;
}
