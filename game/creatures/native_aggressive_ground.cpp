// The aggressive native against the platform map: its walls, its two feet, the slope
// between them, the edge of its ground, the scan for a spot to jump to, and the landing.
#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/terrain_moves.h"
#include "creatures/native_aggressive.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace {

// What feet and jumps pass through: ropes, camera stops, checkpoints, rope segments, ends.
constexpr int kFootPass = 0x600002c;
// What a wall probe passes through: everything but solid shelves, doors and own contacts.
constexpr int kWallPass = static_cast<int>(0xff3ffffdu);
// What is no spot to jump to: solid shelves besides the foot pass.
constexpr int kSpotPass = 0x200002e;
constexpr double kStillFootStep = -6.0;  // a native at rest feels 6 pixels below its feet
constexpr int kLiftLimit = 8192;         // no level is higher

CTheGame* OwnerAt(Cmanager* map, double px, double py) {
  return static_cast<CTheGame*>(map->check(NativePixel(px), NativePixel(py)));
}

// An owner that the mask does not pass, else null.
CTheGame* Blocking(CTheGame* owner, int passMask) {
  return owner && (owner->GetFlags() & passMask) == 0 ? owner : nullptr;
}

}  // namespace

void CAgressiveNative::LiftOut(Cmanager* platforms) {
  y -= 1.0;
  LiftOutOfGround(platforms, x, &y, 4.0, kLiftLimit - 1);
}

void CAgressiveNative::JumpCollision(Cmanager* platforms) {
  double dx = vx, dy = vy;
  if (!ProbeMove(&x, &y, &dx, &dy, platforms, kFootPass, 1.0)) return;
  x += dx;
  y -= dy;
  vx = vy = 0.0;
  fJump = 0;
  fLand = 1;
  ChooseSprite(1);
  if (Blocking(OwnerAt(platforms, x, y - 4.0), kFootPass)) LiftOut(platforms);
}

void CAgressiveNative::CheckCollision(Cmanager* platforms, Cmanager*) {
  if (!platforms) return;
  if (fJump) {
    if (AnimationEnded()) JumpCollision(platforms);
    return;
  }
  // One horizontal step for every probe of the tick: each hit shortens it for the rest.
  double h = vx;

  // Walls, 30 pixels up and 20 to each side.
  double wallY = y - 30.0, wallStep = vy;
  double leftX = x - 20.0, rightX = x + 20.0;
  CTheGame* wallLeft = ProbeMove(&leftX, &wallY, &h, &wallStep, platforms, kWallPass, 1.0);
  CTheGame* wallRight = ProbeMove(&rightX, &wallY, &h, &wallStep, platforms, kWallPass, 1.0);
  if (wallLeft || wallRight) {
    if (fHurt) {
      vx = 0.0;
    } else if (wallRight) {
      vx = -std::fabs(vx);
      fFacingLeft = 1;
    } else {
      vx = std::fabs(vx);
      fFacingLeft = 0;
    }
    ChooseSprite(0);
  }

  // Feet: the front one first.
  const double footStep = vy == 0.0 ? kStillFootStep : vy;
  double dyL = footStep, dyR = footStep;
  double footL = fFacingLeft ? x - 15.0 : x;
  double footR = fFacingLeft ? x : x + 15.0;
  CTheGame* L = nullptr;
  CTheGame* R = nullptr;
  if (fFacingLeft) {
    L = ProbeMove(&footL, &y, &h, &dyL, platforms, kFootPass, 1.0);
    R = ProbeMove(&footR, &y, &h, &dyR, platforms, kFootPass, 1.0);
  } else {
    R = ProbeMove(&footR, &y, &h, &dyR, platforms, kFootPass, 1.0);
    L = ProbeMove(&footL, &y, &h, &dyL, platforms, kFootPass, 1.0);
  }
  CTheGame* inside = Blocking(OwnerAt(platforms, x, y - 4.0), kFootPass);

  // Slope: the difference between the feet lifts or lowers it as it walks.
  if (!fWatch) {
    const double d = dyR - dyL;
    if (d != 0.0 && d > -6.0 && d < 6.0 && vx != 0.0) y -= d * vx / 6.0;
  }

  lpGround = R ? R : L;
  if (lpGround && (lpGround->GetFlags() & kKindAnimatedShelf)) {
    inside = nullptr;
    y += 0.3;
    vx *= 0.5882352941176471;
  }

  // Edge: the back point stands on ground, the front one does not.
  int atEdge = 0;
  if (fWatch || (!fAttack && ((L != nullptr) != (R != nullptr)))) {
    double edgeY = y + 3.0;
    double stepL = dyL, stepR = dyR;
    double pointL = fFacingLeft ? x - 17.0 : x - 2.0;
    double pointR = fFacingLeft ? x + 2.0 : x + 17.0;
    CTheGame* front = nullptr;
    CTheGame* back = nullptr;
    if (fFacingLeft) {
      front = ProbeMove(&pointL, &edgeY, &h, &stepL, platforms, kFootPass, 1.0);
      back = ProbeMove(&pointR, &edgeY, &h, &stepR, platforms, kFootPass, 1.0);
    } else {
      front = ProbeMove(&pointR, &edgeY, &h, &stepR, platforms, kFootPass, 1.0);
      back = ProbeMove(&pointL, &edgeY, &h, &stepL, platforms, kFootPass, 1.0);
    }
    atEdge = back && !front;
  }

  if (atEdge || fWatch) {
    if (!fScanDone) {
      ScanStep(platforms);
    } else if (fScanRunning && AnimationEnded()) {
      const int facing = fFacingLeft;
      if (fTargetFound) {
        fJump = 1;
        fWatch = fHurt = fTargetFound = 0;
        fFacingLeft = nAngle > 180 ? 1 : 0;
        if (facing != fFacingLeft) ++nTurns;
        fFullJump = nAngle > 110 && nAngle < 260 ? 0 : 1;
        nJumpAngle = nAngle;
        nAngle = 0;
        ChooseSprite(1);
        fScanDone = 0;
      } else {
        // Nowhere to jump: back the way it came.
        ++nTurns;
        fWalk = 1;
        fWatch = 0;
        fFacingLeft = !facing;
        nAngle = 0;
        ChooseSprite(1);
        vx = vy = 0.0;
        fScanDone = 0;
      }
    }
  }

  if (lpGround) RestOn(lpGround, lpGround->GetFlags(), &x, &y);
  if (!L && !R) return;
  const double lower = std::min(dyL, dyR);
  vy = lower >= 1.0 ? lower : 0.0;
  fOnGround = 1;
  if (inside && vy >= 0.0) LiftOut(platforms);
}

void CAgressiveNative::ScanStep(Cmanager* platforms) {
  x += vx;
  y += vy;
  vx = vy = 0.0;
  const int starting = fWalk;
  fWatch = 1;
  fWalk = 0;
  if (starting) {
    fScanRunning = 1;
    ChooseSprite(1);
    // With the hero 10 pixels or more below, the scan starts level and ends there.
    const bool heroBelow = y + 10.0 <= HeroY();
    if (fFacingLeft) {
      nAngle = nAngleEnd = heroBelow ? 270 : 360;
      if (!heroBelow) nAngleEnd = 0;
    } else {
      nAngle = nAngleEnd = heroBelow ? 90 : 0;
    }
  }
  // One step round the circle, leaving out the sector below and behind.
  if (fFacingLeft) {
    nAngle = (nAngle + 355) % 360;
    if (nAngle == 180) nAngle = 80;
  } else {
    nAngle = (nAngle + 5) % 360;
    if (nAngle == 180) nAngle = 280;
  }
  if (nAngle > 360 || nAngle < 0) {
    CObjectManager::Fault("(nAngle<=360)&&(nAngle>=0)",
                          "CAgressiveNative::CheckCollision: Kat nAngle nie należy do żądanego przedziału!!!!!");
    fScanDone = 1;
    fTargetFound = 0;
    return;
  }
  if (nAngle == nAngleEnd) {
    fScanDone = 1;
    fTargetFound = 0;
    return;
  }
  const int a = nAngle % 360;
  for (const double radius : {kRadiusNear, kRadiusFar}) {
    if (Blocking(OwnerAt(platforms, x + radius * dSin[a], y - radius * dCos[a]), kSpotPass)) {
      fFar = radius == kRadiusFar ? 1 : 0;
      fScanDone = 1;
      fTargetFound = 1;
      return;
    }
  }
}
