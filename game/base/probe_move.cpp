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

bool WithinReach(double d) { return std::fabs(d) <= kMaxReach; }  // false for no number

double Cut(double d) {
  if (WithinReach(d)) return d;
  return std::isnan(d) ? 0.0 : Direction(d) * kMaxReach;
}

// The walk proper, of the request in *pdx, *pdy (within reach) with the given step.
CTheGame* Walk(const double* px, const double* py, double* pdx, double* pdy, Cmanager* cm, int passMask,
               double step) {
  const double dx = *pdx;
  const double dy = *pdy;
  const double dirX = Direction(dx);
  const double dirY = Direction(dy);
  const double limitX = std::fabs(dx);
  const double limitY = std::fabs(dy);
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
  if (ty <= limitY) *pdy = offY;
  if (tx <= limitX) *pdx = offX;
  return found;
}

}  // namespace

CTheGame* CTheGame::ProbeMove(const double* px, const double* py, double* pdx, double* pdy,
                              Cmanager* cm, int passMask, double step) {
  if (!cm) return nullptr;
  const double dx = *pdx;
  const double dy = *pdy;
  // The step is chosen by the request as asked.
  if ((dy > -8.0 && dy < 8.0) || (dx > -4.0 && dx < 4.0))
    step = 1.0;
  else if (step < 4.0)
    step = 4.0;
  // Checked here, off the walk's own path, which every object takes many times a tick.
  if (!WithinReach(dx) || !WithinReach(dy)) {
    *pdx = Cut(dx);
    *pdy = Cut(dy);
  }
  return Walk(px, py, pdx, pdy, cm, passMask, step);
}
