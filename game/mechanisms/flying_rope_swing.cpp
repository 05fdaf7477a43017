// The flying rope's swing: the free step, the hanging step with the hero's pumping, the
// damping of the drawn swing and the coming to rest, and the rope's shape and frames.
#include <cmath>

#include "mechanisms/flying_rope.h"

namespace {

constexpr double kPump = 0.2;            // share of the hanging acceleration a push adds
constexpr double kDampLess = 0.03;       // a push steadies the drawn swing
constexpr double kDampMore = 0.02;       // a quarter swing without one lets it die down
constexpr int kReversalsToSettle = 5;
constexpr double kSettleBand = 10.0;     // within it the swing slows to the settling speed
constexpr double kSettleSpeed = 2.0;
constexpr double kRestBand = 3.0;        // within it the rope comes to rest
constexpr int kRestSpacing = 7;          // the segment objects of a rope at rest, apart
constexpr double kBend = 1.3;            // the curve's apex lies this much below the rope's end
constexpr double kSqrt2 = 1.41421356;
constexpr int kLastFrame = 60;

// The acceleration toward the middle (a displacement of exactly 0.0 counts as right of it).
void Pull(double swing, double accel, double limit, double* speed) {
  if (swing < 0.0) {
    if (*speed < limit) *speed += accel;
  } else if (*speed > -limit) {
    *speed -= accel;
  }
}

}  // namespace

void CFlyingRope::FreeStep() {
  Pull(dSwing, dAccelFree, dMaxSpeed, &dSpeed);
  dSwing += dSpeed;
  Shape(dSwing);
  Frames();
}

void CFlyingRope::HangingStep() {
  Pull(dSwing, dAccelHang, dHangLimit, &dSpeed);
  dSwing += dSpeed;
  if (dSpeed > 0.0 && !fMovingRight) {
    fMovingRight = 1;
    ++nReversals;
  } else if (dSpeed < 0.0 && fMovingRight) {
    fMovingRight = 0;
    ++nReversals;
  }
  if (fAtRest) {
    // Straight below the top, a climbable rope; the drawn segments stay as they settled.
    for (int i = 0; i < nSegments; ++i) {
      CTheGame* o = tabSegments[i].object;
      if (!o) continue;
      o->x = tabSegments[0].x;
      o->y = tabSegments[0].y + kRestSpacing * i;
      o->nKindFlags = kKindRope;
    }
    fPushLeft = fPushRight = 0;
    return;
  }
  // Pumping works only on the way back toward the middle.
  if (dSwing > 0.0 && dSpeed < 0.0) {
    if (fPushLeft) {
      dDamping -= kDampLess;
      if (dDamping <= 0.0) dDamping = 0.0;
      nReversals = 0;
      if (dSpeed > -dHangLimit) dSpeed -= kPump * dAccelHang;
    } else {
      dDamping += kDampMore;
    }
  }
  if (dSwing < 0.0 && dSpeed > 0.0) {
    if (fPushRight) {
      dDamping -= kDampLess;
      if (dDamping <= 0.0) dDamping = 0.0;
      nReversals = 0;
      if (dSpeed < dHangLimit) dSpeed += kPump * dAccelHang;
    } else {
      dDamping += kDampMore;
    }
  }
  const double undamped = dSwing;
  double w = dSwing / (dDamping + 1.0);
  if (nReversals > kReversalsToSettle && w > -kSettleBand && w < kSettleBand) {
    if (dSpeed > 0.0)
      dSpeed = kSettleSpeed;
    else if (dSpeed < 0.0)
      dSpeed = -kSettleSpeed;
    if (w > -kRestBand && w < kRestBand) {
      w = 0.0;
      fAtRest = 1;
    }
  }
  Shape(w);
  Frames();
  dSwing = undamped;
  fPushLeft = fPushRight = 0;
}

void CFlyingRope::Shape(double w) {
  const int x0 = tabSegments[0].x;
  const int y0 = tabSegments[0].y;
  if (w == 0.0) {
    for (int i = 1; i < nSegments; ++i) tabSegments[i].x = x0;
    return;
  }
  // A parabola leaving the top vertically, its apex (offset w) at depth L below the end.
  const double L = kBend * (nSegments - 1);
  for (int i = 1; i < nSegments; ++i) {
    const double o = w * (1.0 - std::sqrt(1.0 - i / L));
    tabSegments[i].x = static_cast<int>(x0 + o);
    double d = (kSegmentStep * i) * (kSegmentStep * i) - o * o;
    if (d < 0.0) d = 0.0;
    tabSegments[i].y = static_cast<int>(y0 + std::sqrt(d));
  }
}

void CFlyingRope::Frames() {
  const int x0 = tabSegments[0].x;
  tabSegments[0].frame = kMiddleFrame;
  for (int i = 1; i < nSegments; ++i) {
    Segment& s = tabSegments[i];
    const int p = static_cast<int>(((s.x - x0) * kSqrt2 / (nSegments * kSegmentStep) + 1.0) * kMiddleFrame);
    // While the rope moves one way a segment's frame only turns that way.
    if (dSpeed < 0.0)
      s.frame = s.frame < p ? s.frame : p;
    else
      s.frame = s.frame > p ? s.frame : p;
    if (s.frame < 0) s.frame = 0;
    if (s.frame > kLastFrame) s.frame = kLastFrame;
  }
  for (int i = 0; i < nSegments; ++i) {
    Segment& s = tabSegments[i];
    if (!s.object) continue;
    s.object->x = s.x;
    s.object->y = s.y;
    s.object->vx = s.object->vy = 0.0;
  }
}
