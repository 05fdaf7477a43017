/*
 * Moves a platform along a line between two heights, depending on whether something stands on it.
 * Construct works out the line once, Init places the lift, and each Run applies Return or Sink,
 * moves, and clears fSteppedOn, which OnSteppedOn must set again before the next Run. nWait
 * restarts whenever that flag differs from the last Run, and a new direction is taken only when it
 * is zero.
 */
#include "mechanisms/lift_special.h"

#include <cmath>

#include "base/level_records.h"
#include "base/object_manager.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CLiftSpecial::CLiftSpecial(Level* level) {
  lpLevel = level;
  nKindFlags = kKindCarrier | kKindSteppedOn;
}

int CLiftSpecial::Construct(int n) {
  dDirX = dDirY = 0.0;
  const Lobject* r = level_records::At(lpLevel, n, "CLiftSpecial::Construct");
  if (!r) return 0;
  dTopY = dBottomY = r->y;
  if (r->link == 0) {
    CObjectManager::Fault("object->link",
                          "CLiftSpecial::Construct: jakiś pajac nie zlinkował specjalnej windy (x=%d,y=%d) z markerem",
                          r->x, r->y);
    return 0;
  }
  const Lobject* m = level_records::At(lpLevel, r->link, "CLiftSpecial::Construct");
  if (!m) return 0;
  const int speed = (r->param >> 8) & 0xf;
  const double dx = r->x - m->x;
  const double dy = r->y - m->y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A speed of 0 or a marker on the record leaves no direction: the lift stands.
  if (speed > 0 && length > 0.0) {
    // k is the travel time in ticks, so the direction vector is as long as the speed. A record at
    // y 50, its marker straight below at 250 and speed 4 give k = 50 and dDirY = -4, which the
    // sign change below turns into 4, downwards.
    const double k = length / speed;
    dDirX = dx / k;
    dDirY = dy / k;
  }
  if (r->y < m->y) {
    dTopY = r->y;
    dBottomY = m->y;
    dDirX = -dDirX;
    dDirY = -dDirY;
  } else {
    dTopY = m->y;
    dBottomY = r->y;
  }
  return 1;
}

void CLiftSpecial::Init(int n, double px, double py, int displayPriority, Sprite* sprite) {
  idWLevelu = n;
  x = px;
  y = py;
  vx = vy = 0.0;
  fReturning = 0;
  // Starting in the sinking state with nobody aboard makes the lift go over to rising once the
  // first wait ends.
  fSinking = 1;
  fSteppedOn = fSteppedOnBefore = 0;
  nWait = nWaitReload;
  lpSprite = sprite;
  nDisplayPriority = displayPriority;
  nFrame = Buildable::bo ? Buildable::bo->frame : 0;
  WpiszSieDoRun(4, Pixel(x), Pixel(y), sprite, 0, this, 0);
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame, 0);
}

void CLiftSpecial::OnSteppedOn() {
  fSteppedOn = 1;
  if (nWait == 0) {
    fReturning = 0;
    fSinking = 1;
  }
}

void CLiftSpecial::Return() {
  if (nWait == 0) {
    // Reached when the wait ends in this Run, after OnSteppedOn had still found it counting.
    if (fSteppedOn) {
      vx = dDirX;
      vy = dDirY;
      if (y < dTopY) vx = vy = 0.0;
    } else {
      vx = -dDirX;
      vy = -dDirY;
    }
  }
  if (y < dTopY) {
    vx = vy = 0.0;
    fReturning = 0;
  }
}

void CLiftSpecial::Sink() {
  if (y < dTopY) vx = vy = 0.0;
  // While nWait counts, vx and vy are kept, so a lift left on its way down sinks on until the wait
  // ends or the bottom limit stops it.
  if (nWait == 0) {
    vx = dDirX;
    vy = dDirY;
    if (!fSteppedOn) {
      vx = vy = 0.0;
      fSinking = 0;
      fReturning = 1;
    }
  }
  // Tested last so that the limit overrides the speed set above.
  if (y > dBottomY) vx = vy = 0.0;
}

int CLiftSpecial::Run(Cmanager* platforms, Cmanager*) {
  if (nWait > 0) --nWait;
  if (fSteppedOnBefore != fSteppedOn) nWait = nWaitReload;
  if (fReturning) Return();
  if (fSinking) Sink();
  x += vx;
  y += vy;
  fSteppedOnBefore = fSteppedOn;
  fSteppedOn = 0;
  if (!lpSprite) return kRunParked;
  if (platforms) platforms->write(Pixel(x), Pixel(y), *lpSprite, nFrame, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame, 0);
  return IsOffScreen(lpSprite, x, y, 320.0, 200.0) ? kRunParked : 0;
}

void CLiftSpecial::ReturnToLevel() {
  if (idWLevelu <= 0) {
    CObjectManager::Fault("idWLevelu>0", "CLiftSpecial::ReturnToLevel: idWLevelu jest rowne zero");
    return;
  }
  Lobject* record = level_records::At(lpLevel, idWLevelu, "CLiftSpecial::ReturnToLevel");
  if (!record) return;
  record->type |= Lobject::type_active;
  lpLevel->update(idWLevelu);
}
