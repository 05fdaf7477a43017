/*
 * Converts between window pixels and view coordinates using the origin and scale that set_view
 * stores, and takes mouse clicks by button number.
 */
#include <cmath>

#include "hostrel/hostrel.h"
#include "platform/input.h"

namespace {

// Where the view lies in the window, as the video output last said.
struct View {
  double x0 = 0, y0 = 0, scale = 1;
};

View& TheView() {
  static View view;
  return view;
}

}  // namespace

void Mouse::set_view(double x0, double y0, double scale) {
  auto& v = TheView();
  v.x0 = x0;
  v.y0 = y0;
  v.scale = scale > 0 ? scale : 1;
}

void Mouse::get_xy(int* x, int* y) {
  plat::StartInput();
  int wx = 0, wy = 0;
  plat::MousePosition(wx, wy);
  const auto& v = TheView();
  // Floor keeps points left of the view negative: x0 10, scale 2 and wx 9 give -1, where a plain
  // cast gives 0.
  if (x) *x = static_cast<int>(std::floor((wx - v.x0) / v.scale));
  if (y) *y = static_cast<int>(std::floor((wy - v.y0) / v.scale));
}

void Mouse::goto_xy(int x, int y) {
  const auto& v = TheView();
  // The half step aims at the pixel's centre, so get_xy reads the same x back.
  plat::WarpMouse(static_cast<int>(v.x0 + (x + 0.5) * v.scale), static_cast<int>(v.y0 + (y + 0.5) * v.scale));
}

int Mouse::struck(int button) {
  plat::StartInput();
  // Ours: 1 left, 2 middle, 4 right; SDL's: 1, 2, 3.
  int sdlButton = button == 1 ? 1 : button == 2 ? 2 : button == 4 ? 3 : 0;
  return sdlButton && plat::TakeMouseClick(sdlButton) ? 1 : 0;
}
