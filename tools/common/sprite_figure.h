// The stick figure of the placeholder art and the sword in its hand, posed by a named motion
// at one point of its animation cycle.
#pragma once
#include <cstdint>
#include <string>

#include "canvas.h"

namespace ztools {

struct FigureFrame {
  Canvas& canvas;
  std::uint32_t colour;
  double t;     // position in the animation cycle, 0 <= t < 1
  double ramp;  // 0 at the first frame, 1 at the last
  const std::string& motion;
  const std::string& arms;  // "up" or "auto"
  double facing;            // +1 right, -1 left
};

// False with a reason for an unknown motion or arms.
bool PaintFigure(const FigureFrame& c, std::string& error);
bool PaintSword(const FigureFrame& c, std::string& error);

}  // namespace ztools
