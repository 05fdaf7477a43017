/*
 * Animates a fixed wheel and reports a speed that carries its rider along the rim. Run writes and
 * draws the current frame before stepping it, while GetVX and GetVY compute the speed on demand
 * from the hero's position. The wheel itself never moves, and fFacingLeft sets the direction of
 * both the frames and the push.
 */
#include "mechanisms/wheel.h"

#include <cmath>
#include <vidrane/buildable.h>
#include <vidrane/cmanager.h>
#include <vidrane/level.h>
#include <vidrane/sprite.h>

#include "base/globals.h"
#include "base/record_return.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"

CWheel::CWheel(Level* level) {
  lpLevel = level;
  nKindFlags = kKindShelf1;
}

CWheel::~CWheel() { m_lpSprite = nullptr; }

// The sprite is taken from the record under construction, so this must be called while the level
// is building it. Without one, Run does nothing.
void CWheel::Init(int number, int direction, double px, double py, int displayPriority) {
  idWLevelu = number;
  x = px;
  y = py;
  vx = vy = 0.0;
  nFrame = 0;
  fFacingLeft = direction ? 1 : 0;  // the turning direction
  nKindFlags = kKindShelf1;
  nDisplayPriority = displayPriority;
  m_lpSprite = (bo && bo_master) ? &bo_master->sprites.soper(bo->sprite) : nullptr;
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprite, 0, this, 0);
}

int CWheel::Run(Cmanager* platforms, Cmanager*) {
  if (!m_lpSprite) return 0;
  if (platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprite, nFrame, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, nFrame, 0);
  const int frames = SpriteFrames(m_lpSprite);
  if (fFacingLeft) {
    if (++nFrame >= frames) nFrame = 0;
  } else if (--nFrame < 0) {
    nFrame = frames - 1;
  }
  return IsOffScreen(m_lpSprite, x, y, kParkMarginX, kParkMarginY) ? kRunParked : 0;
}

// Dividing by the distance makes the speed 1.5 at any radius, at right angles to the line from
// wheel to hero. For a hero 40 pixels above the centre, fFacingLeft gives (1.5 * -40 / 40, 0) =
// (-1.5, 0); the other direction gives 1.5.
void CWheel::RimSpeed(double hx, double hy, double* pvx, double* pvy) const {
  const double r = std::sqrt((hx - x) * (hx - x) + (hy - y) * (hy - y));
  // At the centre no direction is defined: nothing is carried.
  if (!(r > 0.0)) {
    *pvx = *pvy = 0.0;
    return;
  }
  const double sign = fFacingLeft ? 1.0 : -1.0;
  *pvx = sign * kRimSpeed * (hy - y) / r;
  *pvy = sign * kRimSpeed * (x - hx) / r;
}

// With no hero present the speed is zero.
double CWheel::GetVX() {
  double rvx = 0.0, rvy = 0.0;
  if (g_lpKezo) RimSpeed(g_lpKezo->dX, g_lpKezo->dY, &rvx, &rvy);
  return rvx;
}

double CWheel::GetVY() {
  double rvx = 0.0, rvy = 0.0;
  if (g_lpKezo) RimSpeed(g_lpKezo->dX, g_lpKezo->dY, &rvx, &rvy);
  return rvy;
}

void CWheel::ReturnToLevel() {
  GiveRecordBack(*this, "CWheel::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
