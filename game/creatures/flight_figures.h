// The eight closed flight figures that the mosquito, the fly and the wasp fly around the
// point where they were placed. The angle comes from the game's tick counter, so every
// flyer of one angle speed is at the same phase of its figure.
#pragma once

// Sine and cosine of whole degrees 0 .. 359, with the game's own degree factor.
struct CFlightTables {
  CFlightTables();
  double sine[360];
  double cosine[360];
};

// The flight angle of a tick: angleSpeed degrees per tick, counted as an unsigned 32-bit
// product of the tick counter so that the phase wraps without a sign.
int FlightAngle(int angleSpeed, int tickCounter);

// The point of figure (1 .. 8) at angle (0 .. 359) around the centre (cx, cy) with the
// signed half sizes (rx, ry); writes *px and *py. Any other figure leaves both unchanged.
//   1 a swing along a parabola      2 an ellipse          3 a vertical line
//   4 a horizontal line             5 a half parabola     6 an eight, lobes one above
//   7 an eight, lobes side by side  8 a diagonal line
void FlightFigurePoint(const CFlightTables& tables, int figure, int angle, double cx, double cy, double rx,
                       double ry, double* px, double* py);
