// The cannon's motion over the platform map: resting (falling under gravity and landing)
// and rolling after a push (wheels turning, following slopes, stopped by walls, slowed by
// friction on the ground and in the air).
#include <vidrane/cmanager.h>

#include "mechanisms/cannon.h"
#include "base/terrain_moves.h"

namespace {

// Its probes pass ropes, camera stops, checkpoints and end-of-level markers.
constexpr int kProbePass = kKindRope | kKindCameraStop | kKindCheckPoint | kKindEndOfLevel;  // 0x400002c
constexpr double kFeetX = 3.0;     // the feet left and right of the position
constexpr double kFeetY = 3.0;     // below it
constexpr double kFeel = -6.0;     // how far down a rolling cannon feels for the ground
constexpr double kWallX = 30.0;    // the wall probes to each side
constexpr double kWallY = -15.0;   // and above the position
constexpr double kRestSpeed = 0.5; // below it a push is over
// A cannon buried deeper than this in the ground is left where it is.
constexpr int kMaxLift = 64;


}  // namespace

void CCannon::StandOn(CTheGame* left, CTheGame* right) {
  o_lpRiding = right ? right : left;
  if (!o_lpRiding) return;
  const int ground = o_lpRiding->GetFlags();
  if (ground & kKindCarrier) {
    SplitPosition(o_lpRiding, &x, &y);
    SparksFollow();
  }
  if (ground & kKindSteppedOn) o_lpRiding->OnSteppedOn();
}

void CCannon::LiftOut(Cmanager* platforms) {
  if (!platforms) return;
  const auto* first = static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(y + 1.0)));
  if (!first || (first->GetFlags() & kProbePass)) return;
  LiftOutOfGround(platforms, x, &y, -1.0, kMaxLift);
  SparksFollow();
}

void CCannon::Settle(Cmanager* platforms) {
  double cx = vx, cy = vy;
  const double left = x - kFeetX, right = x + kFeetX, feet = y + kFeetY;
  CTheGame* l = ProbeMove(&left, &feet, &cx, &cy, platforms, kProbePass, 1.0);
  CTheGame* r = ProbeMove(&right, &feet, &cx, &cy, platforms, kProbePass, 1.0);
  StandOn(l, r);
  if (l || r) {
    vy = cy;
    if (vy <= 0.0) LiftOut(platforms);
  }
  if (vy != 0.0) {
    y -= vy;
    SparksFollow();
  }
  vy -= dGravity;
}

void CCannon::Roll(Cmanager* platforms) {
  const int frames = FrontFrames();
  if (vx > 0.0) {
    if (--nWheelPhase < 0) nWheelPhase = frames - 1;
  } else if (++nWheelPhase >= frames) {
    nWheelPhase = 0;
  }
  double cx = vx;
  double cyL = vy == 0.0 ? kFeel : vy;
  double cyR = cyL;
  double keptVy = vy;
  const double left = x - kFeetX, right = x + kFeetX, feet = y + kFeetY;
  CTheGame* l = ProbeMove(&left, &feet, &cx, &cyL, platforms, kProbePass, 1.0);
  CTheGame* r = ProbeMove(&right, &feet, &cx, &cyR, platforms, kProbePass, 1.0);
  // The ground's slope under the feet: the cannon climbs or descends with it.
  const double d = cyR - cyL;
  if (d == 0.0)
    keptVy = cyR;
  else if (d > kFeel && d < -kFeel && vx != 0.0)
    y -= d * vx / -kFeel;
  StandOn(l, r);
  const bool grounded = l || r;
  if (grounded) {
    vy = keptVy;
    if (vy <= 0.0) LiftOut(platforms);
  }
  const double wallTop = y + kWallY;
  const double wallL = x - kWallX, wallR = x + kWallX;
  ProbeMove(&wallL, &wallTop, &vx, &vy, platforms, kProbePass, 1.0);
  ProbeMove(&wallR, &wallTop, &vx, &vy, platforms, kProbePass, 1.0);
  if (vx != 0.0) x += vx;
  if (vy != 0.0) y -= vy;
  SparksFollow();
  if (vx > -kRestSpeed && vx < kRestSpeed) {
    vx = 0.0;
    fPushed = 0;
  } else {
    vx *= grounded ? dBreaksGrnd : dBreaksAir;
  }
  vy -= dGravity;
}
