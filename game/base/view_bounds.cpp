// Where a sprite's box lies against the 320 x 200 view: the tests behind building, parking
// and waking. All comparisons are strict: a box exactly on a border is neither on nor off.
#include <vidrane/sprite.h>

#include "base/camera.h"
#include "base/globals.h"
#include "base/the_game.h"

namespace {

constexpr double kViewWidth = 320.0;
constexpr double kViewHeight = 200.0;

struct Box {
  double left, right, top, bottom;
};

// The first frame's box placed at (x, y); a point for a missing sprite.
Box BoxAt(const Sprite* sprite, double x, double y) {
  if (!sprite || !sprite->frame) return {x, x, y, y};
  const Frame& f = sprite->frame[0];
  return {x + f.left, x + f.right, y + f.top, y + f.bottom};
}

}  // namespace

void CTheGame::ViewOrigin(double* left, double* top) {
  *left = g_lpCamera ? g_lpCamera->ViewLeft() : 0.0;
  *top = g_lpCamera ? g_lpCamera->ViewTop() : 0.0;
}

int CTheGame::IsOnScreen(Sprite* sprite, double x, double y, double dx, double dy) {
  double L, T;
  ViewOrigin(&L, &T);
  const Box b = BoxAt(sprite, x, y);
  return b.left > L - dx && b.right < L + kViewWidth + dx && b.top > T - dy &&
         b.bottom < T + kViewHeight + dy;
}

int CTheGame::IsOffScreen(Sprite* sprite, double x, double y, double dx, double dy) {
  double L, T;
  ViewOrigin(&L, &T);
  const Box b = BoxAt(sprite, x, y);
  return b.right < L - dx || b.left > L + kViewWidth + dx || b.bottom < T - dy ||
         b.top > T + kViewHeight + dy;
}

int CTheGame::IsOutOfView(Sprite* sprite, double x, double y, double dx, double dy) {
  return IsOffScreen(sprite, x, y, dx, dy);
}

int CTheGame::IsInBuildBand(Sprite* sprite, double x, double y, int always, double outerX,
                            double outerY, double innerX, double innerY) {
  if (always != 0) return 1;
  double L, T;
  ViewOrigin(&L, &T);
  const Box b = BoxAt(sprite, x, y);
  const double R = L + kViewWidth;
  const double B = T + kViewHeight;
  return (L - outerX < b.right && b.right < L - innerX) ||
         (R + innerX < b.left && b.left < R + outerX) ||
         (T - outerY < b.bottom && b.bottom < T - innerY) ||
         (B + innerY < b.top && b.top < B + outerY);
}
