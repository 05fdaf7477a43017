/*
 * Turns a tick count into a point on a closed curve. FlightAngle reduces speed and tick to whole
 * degrees, and FlightFigurePoint looks these up in tables filled once by the constructor.
 */
#include "creatures/flight_figures.h"

#include <cmath>
#include <cstdint>

namespace {
// 3.1415926535 / 180, not the exact factor: the figures are tuned on it.
constexpr double kFigureDegree = 0.017453292519444445;
}  // namespace

CFlightTables::CFlightTables() {
  for (int i = 0; i < 360; ++i) {
    sine[i] = std::sin(i * kFigureDegree);
    cosine[i] = std::cos(i * kFigureDegree);
  }
}

int FlightAngle(int angleSpeed, int tickCounter) {
  // Unsigned multiplication wraps where a signed overflow would be undefined; speed -1 at tick 1
  // gives 4294967295 % 360 = 255.
  const std::uint32_t product = static_cast<std::uint32_t>(angleSpeed) * static_cast<std::uint32_t>(tickCounter);
  return static_cast<int>(product % 360u);
}

void FlightFigurePoint(const CFlightTables& t, int figure, int angle, double cx, double cy, double rx, double ry,
                       double* px, double* py) {
  // Negative angles must not index the tables: -90 becomes 270.
  const int a = ((angle % 360) + 360) % 360;
  const int twice = (2 * a) % 360;
  // Stays within 0 .. 179, where the sine is not negative, so figure 5 keeps to one side of cx.
  const int half = a / 2;
  switch (figure) {
    case 1:
      *px = cx + rx * t.sine[a];
      *py = cy - ry * t.cosine[twice];
      break;
    case 2:
      *px = cx + rx * t.sine[a];
      *py = cy + ry * t.cosine[a];
      break;
    case 3:
      *px = cx;
      *py = cy + ry * t.sine[a];
      break;
    case 4:
      *px = cx + rx * t.sine[a];
      *py = cy;
      break;
    case 5:
      *px = cx + rx * t.sine[half];
      *py = cy + ry * t.cosine[a];
      break;
    case 6:
      *px = cx + rx * t.sine[twice];
      *py = cy + ry * t.cosine[a];
      break;
    case 7:
      *px = cx + rx * t.cosine[a];
      *py = cy + ry * t.sine[twice];
      break;
    case 8:
      *px = cx + rx * t.sine[a];
      *py = cy + ry * t.sine[a];
      break;
    default:
      break;  // no figure: the flyer stays where it is
  }
}
