/*
 * Ground steps for moving objects: ProbeFeet measures how far each foot can fall, FollowSlope
 * turns the difference into a height change, and the other two correct the position against what
 * lies below.
 */
#include "base/terrain_moves.h"

#include <vidrane/cmanager.h>

FeetProbe ProbeFeet(Cmanager* platforms, double x, double footY, double halfWidth, double vx, double fall,
                    int passMask, double pointY, int pointIgnoreAny) {
  FeetProbe feet;
  feet.dx = vx;
  feet.dyLeft = feet.dyRight = fall;
  double px = x - halfWidth;
  feet.left = CTheGame::ProbeMove(&px, &footY, &feet.dx, &feet.dyLeft, platforms, passMask, 1.0);
  px = x + halfWidth;
  // The right foot starts from the dx the left foot's probe left behind, so a move shortened on
  // the left stays shortened.
  feet.right = CTheGame::ProbeMove(&px, &footY, &feet.dx, &feet.dyRight, platforms, passMask, 1.0);
  feet.point = platforms ? static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(pointY))) : nullptr;
  if (feet.point && (feet.point->GetFlags() & pointIgnoreAny)) feet.point = nullptr;
  return feet;
}

double FollowSlope(const FeetProbe& feet, double vx, double vy, double* py, double* alsoPy) {
  const double diff = feet.dyRight - feet.dyLeft;
  if (diff == 0.0) return feet.dyLeft;
  if (diff > -6.0 && diff < 6.0 && vx != 0.0) {
    // With falls of -4 left and -1 right, diff is 3; at vx 2 the step is 1, and y drops by 1,
    // which is upward.
    const double step = diff * vx / 6.0;
    *py -= step;
    if (alsoPy) *alsoPy -= step;
  }
  return vy;
}

void LiftOutOfGround(Cmanager* platforms, double x, double* py, double row, int limit, HoldsTest holds,
                     double* alsoPy) {
  if (!platforms) return;
  for (int guard = 0; guard < limit; ++guard) {
    auto* owner = static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(*py - row)));
    // A given test is also called for an empty point, so it must accept null.
    if (holds ? !holds(owner) : !owner) return;
    *py -= 1.0;
    if (alsoPy) *alsoPy -= 1.0;
  }
}

void RestOn(CTheGame* below, int belowKind, double* px, double* py) {
  if (below && (belowKind & kKindCarrier)) CTheGame::SplitPosition(below, px, py);
  if (below && (belowKind & kKindSteppedOn)) below->OnSteppedOn();
}
