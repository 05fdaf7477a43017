/*
 * Each step tests the position against dTurn once. The flags change only when the test holds and
 * otherwise keep their last values, while the speed is assigned on each call.
 */
#include "release/lift_direction_steps.h"

namespace {

// The speed that stops below the lower limit.
double LimitedSpeed(const LiftDirection& lift) { return lift.x < lift.dLowerLimit ? 0.0 : lift.dSpeed; }

}  // namespace

bool VerticalStep1(LiftDirection& lift) {
  // The half-unit margin counts: with dTurn 100, a y of 99.4 holds and 99.5 does not.
  const bool holds = lift.dTurn - 0.5 > lift.y;
  if (holds) lift.afFlag[0] = 0, lift.afFlag[1] = 1;
  lift.vy = holds ? -lift.dSpeed : lift.dSpeed;
  return holds;
}

bool VerticalStep2(LiftDirection& lift) {
  const bool holds = lift.y > lift.dTurn;
  if (holds) lift.afFlag[1] = 0, lift.afFlag[0] = 1;
  lift.vy = holds ? lift.dSpeed : -lift.dSpeed;
  return holds;
}

bool HorizontalStep1(LiftDirection& lift) {
  const bool holds = lift.x > lift.dTurn;
  if (holds) lift.afFlag[1] = 0, lift.afFlag[0] = 1;
  // The lower limit matters only with a rider, and the reversal comes after it: past the turn and
  // above the limit, dSpeed 2 gives -2 when riding and 2 when not.
  lift.vx = lift.fRide ? LimitedSpeed(lift) : -lift.dSpeed;
  if (holds) lift.vx = -lift.vx;
  return holds;
}

bool HorizontalStep2(LiftDirection& lift) {
  const bool holds = lift.x > lift.dTurn;
  if (holds) lift.afFlag[1] = 0, lift.afFlag[0] = 1;
  lift.vx = holds ? -lift.dSpeed : lift.dSpeed;
  return holds;
}

bool HorizontalStep3(LiftDirection& lift) {
  const bool holds = lift.dTurn - 0.5 > lift.x;
  if (holds) lift.afFlag[0] = 0, lift.afFlag[1] = 0, lift.afFlag[2] = 1, lift.afFlag[3] = 0;
  // The test has no say in this speed: it is 0 below the limit and dSpeed otherwise.
  lift.vx = LimitedSpeed(lift);
  return holds;
}

bool HorizontalStep4(LiftDirection& lift) {
  const bool holds = lift.dTurn - 0.5 > lift.x;
  if (holds) lift.afFlag[0] = 0, lift.afFlag[1] = 1;
  lift.vx = holds ? lift.dSpeed : -lift.dSpeed;
  return holds;
}
