// The swept probe: walks a point through a collision map and reports the first owner that
// blocks it. Coarse steps for long moves, unit steps near obstacles.
#include <cmath>
#include <vidrane/cmanager.h>

#include "base/the_game.h"

namespace {

double Direction(double d) { return d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0); }

// The longest walk a probe takes on each axis: past the widest level (4096 pixels) and far
// past any move of a tick. A longer request (a speed gone wild) is walked this far and cut
// there, so that the walk ends whatever it was asked; a request that is no number is none.
constexpr double kMaxReach = 8192.0;

double Reach(double d, bool* cut) {
  const double reach = std::fabs(d);
  if (reach <= kMaxReach) return reach;
  *cut = true;
  return std::isnan(reach) ? 0.0 : kMaxReach;
}

}  // namespace

CTheGame* CTheGame::ProbeMove(const double* px, const double* py, double* pdx, double* pdy,
                              Cmanager* cm, int passMask, double step) {
  if (!cm) return nullptr;
  const double dx = *pdx;
  const double dy = *pdy;
  if ((dy > -8.0 && dy < 8.0) || (dx > -4.0 && dx < 4.0))
    step = 1.0;
  else if (step < 4.0)
    step = 4.0;

  const double dirX = Direction(dx);
  const double dirY = Direction(dy);
  bool cutX = false, cutY = false;
  const double limitX = Reach(dx, &cutX);
  const double limitY = Reach(dy, &cutY);
  double offX = 0.0, offY = 0.0, tx = 0.0, ty = 0.0;
  CTheGame* found = nullptr;

  while (ty <= limitY || tx < limitX) {
    // dy positive is up, toward smaller y.
    auto* owner = static_cast<CTheGame*>(cm->check(Pixel(*px + offX), Pixel(*py - offY)));
    if (owner && (owner->GetFlags() & passMask) == 0) {
      if (step < 4.0) {
        found = owner;
        break;
      }
      // A coarse step ran into it: back off one step and walk the rest pixel by pixel.
      offX -= step * dirX;
      offY -= step * dirY;
      tx -= step;
      ty -= step;
      step = 1.0;
      continue;
    }
    if (tx <= limitX) offX += step * dirX;
    if (ty <= limitY) offY += step * dirY;
    tx += step;
    ty += step;
  }
  if (ty <= limitY)
    *pdy = offY;
  else if (cutY)
    *pdy = dirY * limitY;
  if (tx <= limitX)
    *pdx = offX;
  else if (cutX)
    *pdx = dirX * limitX;
  return found;
}
