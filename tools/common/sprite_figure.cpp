/*
 * Draws a stick figure, or the sword for its hand, for one animation frame. Both painters first
 * run MakePose, which turns the canvas size, facing, motion and progress into joint positions, so
 * a sword painted from the same frame data meets the figure's hand. A motion edits a standing
 * pose; the arms option, the rotation about the middle and the narrowing of a turn follow in that
 * order. Coordinates are pixels with y growing downwards.
 */
#include "sprite_figure.h"

#include <algorithm>
#include <cmath>

namespace ztools {

namespace {

struct Point {
  double x, y;
};

// A stick figure standing on the bottom row of its frame; everything the poses move.
struct Pose {
  Point neck, hip, head;
  double headR;
  double height;  // of the standing figure
  Point feet[2], hands[2];  // [0] the front one (towards the facing side)
  double turnSquash = 1.0;  // narrower while turning
  double facing = 1.0;      // +1 right, -1 left
};

// With y pointing down, a positive angle turns clockwise on screen: at a quarter turn, a point
// right of c moves below it.
Point Rotate(Point p, Point c, double angle) {
  const double s = std::sin(angle), k = std::cos(angle);
  return {c.x + (p.x - c.x) * k - (p.y - c.y) * s, c.y + (p.x - c.x) * s + (p.y - c.y) * k};
}

// Fails on an unknown motion or arms value; p is then unfinished and must not be used. The canvas
// is measured here, not drawn on.
bool MakePose(const FigureFrame& c, Pose& p, std::string& error) {
  const double w = c.canvas.width(), h = c.canvas.height();
  const double ground = h - 1;
  // A canvas of 32 by 48 gives min(46, 70.4) = 46; one of 16 by 48 is limited by its width to
  // 35.2.
  const double fh = std::max(8.0, std::min(h - 2, w * 2.2));  // figure height
  const double d = c.facing;
  const double cx = w / 2.0;
  p.facing = d;
  p.height = fh;
  p.headR = std::max(2.0, fh * 0.14);
  p.hip = {cx, ground - fh * 0.45};
  p.neck = {cx, ground - fh + 2.0 * p.headR};
  p.head = {cx, ground - fh + p.headR};
  p.feet[0] = {cx + d * fh * 0.12, ground};
  p.feet[1] = {cx - d * fh * 0.12, ground};
  p.hands[0] = {cx + d * fh * 0.18, p.neck.y + fh * 0.28};
  p.hands[1] = {cx - d * fh * 0.18, p.neck.y + fh * 0.28};
  // s swings through a full cycle as t goes from 0 to 1. half climbs from 0 to 1 at ramp 0.5 and
  // returns to 0, for motions that go out and come back.
  const double s = std::sin(2 * kPi * c.t), half = std::sin(kPi * c.ramp);
  double rotate = 0;  // about the figure's middle
  // Lowers the joints except the feet, which spread instead. At depth 1 and fh 40 the drop is 14,
  // so the hip sinks from 18 to 4 pixels above the ground.
  auto squat = [&](double depth) {
    const double drop = depth * fh * 0.35;
    p.hip.y += drop;
    p.neck.y += drop;
    p.head.y += drop;
    p.hands[0].y += drop;
    p.hands[1].y += drop;
    p.feet[0].x += d * depth * fh * 0.1;
    p.feet[1].x -= d * depth * fh * 0.1;
  };
  const std::string& m = c.motion;
  if (m == "stand" || m == "none") {
    p.head.x += s;
    p.neck.x += s * 0.5;
    p.feet[0].x = cx + d * fh * 0.1;
    p.feet[1].x = cx - d * fh * 0.1;
  } else if (m == "walk") {
    // The fixed 3 pixels keep the feet apart when s is 0.
    p.feet[0].x = cx + d * (s * fh * 0.25 + 3);
    p.feet[1].x = cx - d * (s * fh * 0.25 + 3);
    p.feet[0].y -= std::max(0.0, -s) * fh * 0.1;
    p.feet[1].y -= std::max(0.0, s) * fh * 0.1;
    p.hands[0].x = cx - d * (s * fh * 0.2 + 2);
    p.hands[1].x = cx + d * (s * fh * 0.2 + 2);
  } else if (m == "squat") {
    squat(c.ramp);
  } else if (m == "land") {
    squat(half);
  } else if (m == "jump") {
    p.feet[0].y -= fh * 0.2 * half + 2;
    p.feet[1].y -= fh * 0.12 * half + 2;
    p.hands[0] = {cx + d * fh * 0.15, p.neck.y - fh * 0.15 * half};
    p.hands[1] = {cx - d * fh * 0.2, p.neck.y - fh * 0.1 * half};
  } else if (m == "punch" || m == "throw" || m == "lowpunch") {
    // Squats first, since the hand position below is taken from the lowered neck.
    if (m == "lowpunch") squat(0.6);
    const double reach = m == "throw" ? c.ramp : half;
    p.hands[0] = {cx + d * (fh * 0.12 + reach * fh * 0.38), p.neck.y + fh * 0.05};
    p.hands[1].x = cx - d * fh * 0.1;
  } else if (m == "kick") {
    p.feet[0] = {cx + d * (fh * 0.1 + half * fh * 0.4), ground - half * fh * 0.3};
  } else if (m == "highkick") {
    p.feet[0] = {cx + d * (fh * 0.1 + half * fh * 0.35), ground - half * fh * 0.7};
  } else if (m == "stomp") {
    squat(0.3 * half);
    p.hands[0] = {cx + d * fh * 0.1, ground - fh * 0.1 * (1 - half)};
  } else if (m == "flip" || m == "spin") {
    // The factor -d makes the turn go backwards for either facing; hurt and die lean the same way.
    rotate = -d * 2 * kPi * c.t;
    if (m == "spin") {
      p.hands[0] = {cx + d * fh * 0.35, p.neck.y};
      p.hands[1] = {cx - d * fh * 0.35, p.neck.y};
    }
  } else if (m == "hurt") {
    rotate = -d * 0.45 * half;
  } else if (m == "die") {
    rotate = -d * (kPi / 2) * c.ramp;
    squat(0.3 * c.ramp);
  } else if (m == "ledge") {
    rotate = d * 0.3 * s;
    p.hands[0] = {cx + d * fh * 0.3, p.neck.y - fh * 0.1 * s};
    p.hands[1] = {cx - d * fh * 0.3, p.neck.y + fh * 0.1 * s};
  } else if (m == "swim") {
    rotate = d * 1.3;
    p.feet[0].x += s * fh * 0.1;
    p.feet[1].x -= s * fh * 0.1;
  } else if (m == "climb") {
    p.hands[0] = {cx + fh * 0.1, p.neck.y - fh * 0.15 - s * fh * 0.1};
    p.hands[1] = {cx - fh * 0.1, p.neck.y - fh * 0.15 + s * fh * 0.1};
    p.feet[0].y -= std::max(0.0, s) * fh * 0.12;
    p.feet[1].y -= std::max(0.0, -s) * fh * 0.12;
  } else if (m == "turn") {
    // Narrowest at ramp 0.5, where facing flips; the floor of 0.25 keeps the body from collapsing
    // into a line.
    p.turnSquash = std::max(0.25, std::fabs(std::cos(kPi * c.ramp)));
    if (c.ramp >= 0.5) p.facing = -d;
  } else if (m == "lever") {
    const double a = -0.8 + 1.6 * c.ramp;
    p.hands[0] = {cx + d * fh * 0.3 * std::cos(a), p.neck.y + fh * 0.3 * std::sin(a)};
  } else if (m == "hang") {
    p.hands[0] = {cx + d * fh * 0.05, p.neck.y - fh * 0.25};
    p.hands[1] = {cx - d * fh * 0.05, p.neck.y - fh * 0.25};
    rotate = 0.35 * s;
  } else {
    error = "unknown motion '" + m + "' (stand walk squat land jump punch lowpunch throw kick highkick stomp flip spin hurt "
            "die ledge swim climb turn lever hang)";
    return false;
  }
  // Comes after the motion, so it overrides the motion's hands, and before the rotation, so raised
  // arms turn with the body.
  if (c.arms == "up") {
    p.hands[0] = {cx + d * fh * 0.12, p.neck.y - fh * 0.2};
    p.hands[1] = {cx - d * fh * 0.12, p.neck.y - fh * 0.2};
  } else if (!c.arms.empty() && c.arms != "auto") {
    error = "arms must be up or auto";
    return false;
  }
  if (rotate != 0) {
    const Point centre = {cx, (p.head.y + ground) / 2};
    for (Point* q : {&p.neck, &p.hip, &p.head, &p.feet[0], &p.feet[1], &p.hands[0], &p.hands[1]})
      *q = Rotate(*q, centre, rotate);
  }
  if (p.turnSquash != 1.0)
    for (Point* q : {&p.neck, &p.hip, &p.head, &p.feet[0], &p.feet[1], &p.hands[0], &p.hands[1]})
      q->x = cx + (q->x - cx) * p.turnSquash;
  return true;
}

}  // namespace

// Paints from back to front: the far limbs in the dark shade, then torso, near limbs and head. The
// outline runs before the eye and nose, so these get no border. If the pose fails, nothing is
// drawn.
bool PaintFigure(const FigureFrame& c, std::string& error) {
  Pose p;
  if (!MakePose(c, p, error)) return false;
  Canvas& k = c.canvas;
  const double limb = std::max(2.0, p.height / 10.0);
  const std::uint32_t body = c.colour, dark = Shade(body, 0.55), light = Shade(body, 1.35);
  const std::uint32_t skin = 0xfff0c8a0u;
  k.Line(p.hip.x, p.hip.y, p.feet[1].x, p.feet[1].y - limb / 2, limb, dark);
  k.Line(p.neck.x, p.neck.y, p.hands[1].x, p.hands[1].y, limb * 0.8, dark);
  k.Line(p.hip.x, p.hip.y, p.neck.x, p.neck.y, limb * 1.6, body);
  k.Line(p.hip.x, p.hip.y, p.feet[0].x, p.feet[0].y - limb / 2, limb, light);
  k.Line(p.neck.x, p.neck.y, p.hands[0].x, p.hands[0].y, limb * 0.8, light);
  k.FillEllipse(p.head.x, p.head.y, p.headR, p.headR, skin);
  k.Outline(Shade(body, 0.3));
  // The eye and the nose show which way the figure looks.
  const double side = p.facing * p.turnSquash;
  const double eye = std::max(0.7, p.headR / 4);
  k.FillEllipse(p.head.x + side * p.headR * 0.4, p.head.y - p.headR * 0.2, eye, eye, kBlack);
  k.Set(static_cast<int>(std::floor(p.head.x + side * (p.headR + 0.5))), static_cast<int>(p.head.y), skin);
  return true;
}

// Draws the sword alone, without the figure; a failed pose leaves the canvas as it was.
bool PaintSword(const FigureFrame& c, std::string& error) {
  Pose p;
  if (!MakePose(c, p, error)) return false;
  const double len = c.canvas.height() * 0.45;
  const Point hand = p.hands[0];
  // Follows the line from neck to hand, then tilts by 0.6 radians. The factor facing makes the tip
  // rise from a level arm on either side.
  const double angle = std::atan2(hand.y - p.neck.y, hand.x - p.neck.x) - p.facing * 0.6;
  const Point tip = {hand.x + std::cos(angle) * len, hand.y + std::sin(angle) * len};
  c.canvas.Line(hand.x, hand.y, tip.x, tip.y, 2.5, c.colour);
  const Point guard = {hand.x + std::cos(angle) * 3, hand.y + std::sin(angle) * 3};
  // (-sin, cos) is at right angles to the blade, so the guard is a bar 6 pixels long across it, 3
  // pixels from the hand.
  c.canvas.Line(guard.x - std::sin(angle) * 3, guard.y + std::cos(angle) * 3, guard.x + std::sin(angle) * 3,
                guard.y - std::cos(angle) * 3, 1.5, 0xff806020u);
  c.canvas.Outline(0xff404850u);
  return true;
}

}  // namespace ztools
