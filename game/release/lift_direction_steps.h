// Direction steps of a lift that moves toward a turning coordinate, kept in the unoptimised
// release program: no lift of the game uses them. Each step tests the lift's position
// against the turning coordinate, sets its direction flags when the test holds and gives it
// its speed.
#pragma once

struct LiftDirection {
  double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;
  double dTurn = 0.0;        // the turning coordinate
  double dSpeed = 0.0;
  double dLowerLimit = 0.0;  // below it the horizontal steps that check it stand still
  int fRide = 0;             // the lift carries someone
  int afFlag[4] = {};        // direction flags, in the order the steps name them
};

// Each returns whether its test held.
bool VerticalStep1(LiftDirection& lift);    // turn - 0.5 > y: flags 0, 1; vy = -speed (else speed)
bool VerticalStep2(LiftDirection& lift);    // y > turn: flags 1, 0; vy = speed (else -speed)
bool HorizontalStep1(LiftDirection& lift);  // x > turn: flags 1, 0; riding speed or -speed, reversed
bool HorizontalStep2(LiftDirection& lift);  // x > turn: flags 1, 0; vx = -speed (else speed)
bool HorizontalStep3(LiftDirection& lift);  // turn - 0.5 > x: flags 0, 0, 1, 0; vx = speed
bool HorizontalStep4(LiftDirection& lift);  // turn - 0.5 > x: flags 0, 1; vx = speed (else -speed)
