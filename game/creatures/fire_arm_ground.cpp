// The flame-thrower's ground step on the platform map: it turns at walls and at ledges,
// follows slopes, lands, climbs out of what it sank into and rides what carries it. The
// probes work on copies of its speed; only the outcomes change x, y, vx and vy.
#include "creatures/fire_arm.h"
#include "base/terrain_moves.h"

#include "vidrane/cmanager.h"

namespace {
// Walls: only solid shelves and closed doors stop the head probes.
constexpr int kWallPass = static_cast<int>(0xffbffffdu);
// Feet: ropes, camera stops, checkpoints and end-of-level markers are not ground.
constexpr int kFootPass = kKindRope | kKindCameraStop | kKindCheckPoint | kKindEndOfLevel;
constexpr double kProbeStep = 1.0;
constexpr double kStandingProbe = -6.0;  // a still flame-thrower looks this far below its feet
constexpr double kSlopeLimit = 6.0;
constexpr double kSlopeFactor = 0.16666666666666666;

}  // namespace

void CFireArm::MoveOnGround(Cmanager* platforms) {
  // 1. Walls ahead of or behind the head; the second probe goes on with what the first left.
  double dx = vx, dy = vy;
  double px = x - 20.0, py = y - 15.0;
  CTheGame* wallLeft = ProbeMove(&px, &py, &dx, &dy, platforms, kWallPass, kProbeStep);
  px = x + 20.0;
  CTheGame* wallRight = ProbeMove(&px, &py, &dx, &dy, platforms, kWallPass, kProbeStep);
  if (wallLeft || wallRight) {
    vx = -vx;
    fFacingLeft = !fFacingLeft;
    SetSprite(0);
  }
  const double dyAfterWalls = dy;

  // 2. Feet, each with its own copy of the vertical displacement.
  const double fall = vy == 0.0 ? kStandingProbe : vy;
  double dyLeft = fall, dyRight = fall;
  px = x - 3.0;
  py = y + 3.0;
  CTheGame* footLeft = ProbeMove(&px, &py, &dx, &dyLeft, platforms, kFootPass, kProbeStep);
  px = x + 3.0;
  CTheGame* footRight = ProbeMove(&px, &py, &dx, &dyRight, platforms, kFootPass, kProbeStep);

  // 3. What it stands inside.
  CTheGame* embedded = platforms ? static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(y))) : nullptr;
  if (embedded && (embedded->GetFlags() & kFootPass)) embedded = nullptr;

  // 4. Slopes: the feet's difference lifts or lowers it as it walks. Level feet take the
  // right foot's displacement; the standing probe's is a distance down to the ground,
  // which this vy (positive downwards) takes with the other sign, so that it steps down.
  const double d = dyRight - dyLeft;
  double newVy = vy == 0.0 ? -dyRight : dyRight;
  if (d != 0.0) {
    newVy = dyAfterWalls;
    if (d > -kSlopeLimit && d < kSlopeLimit && vx != 0.0) y -= d * vx * kSlopeFactor;
  }

  // 5. The carrier: the right foot's owner before the left one's.
  lpCarrier = footRight ? footRight : footLeft;
  const int carrierKind = lpCarrier ? lpCarrier->GetFlags() : 0;

  // 6. Ledges: with one foot on the ground, look a little ahead of both feet.
  if ((footLeft != nullptr) != (footRight != nullptr)) {
    px = x - 5.0;
    py = y + 6.0;
    CTheGame* ledgeLeft = ProbeMove(&px, &py, &dx, &dyLeft, platforms, kFootPass, kProbeStep);
    px = x + 5.0;
    CTheGame* ledgeRight = ProbeMove(&px, &py, &dx, &dyRight, platforms, kFootPass, kProbeStep);
    const bool turn = fFacingLeft ? (ledgeRight && !ledgeLeft) : (ledgeLeft && !ledgeRight);
    if (turn) {
      vx = -vx;
      fFacingLeft = !fFacingLeft;
      SetSprite(1);
    }
  }

  // 7. Landing, and climbing out of what it sank into.
  if (footLeft || footRight) {
    vy = newVy;
    if (embedded && vy >= 0.0) {
      y -= 1.0;
      while (platforms && platforms->check(Pixel(x), Pixel(y))) y -= 1.0;
    }
  }

  // 8. Riding.
  RestOn(lpCarrier, carrierKind, &x, &y);
}
