/*
 * Runs the ghost as a cycle of four states: hidden, emerging, flying, hiding. Each transition
 * clears one flag and sets the next, so Run finds one state to act on. The hero's facing drives
 * it: HiddenStep counts the ticks his back is turned, and FlyingStep goes into hiding when he
 * turns round.
 */
#include "creatures/ghost.h"

#include <cmath>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
constexpr double kBelowHero = 30.0;
}  // namespace

CGhost::CGhost(Level* level) : CAirCreature(level, "CGhost") {}

void CGhost::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    // Pixels a tick toward the hero, within a tile.
    dSpeed = static_cast<double>(BoundedIniInt(*ini, "Stwory.ini", "Ghost.Ruch", "Speed", 2, 0, 16));
    MyShadowSize = StworyShadowSize(*ini, "Ghost.Shadow", 25, 1);
  }
  if (MyShadowSize <= 0)
    CObjectManager::Fault("MyShadowSize>0", "%s", "UWAGA  CGhost::Init:   nie podano: MyShadowSize");
}

void CGhost::Init(int recordNumber, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  Place(recordNumber, displayPriority, sprites, sounds);
  fHidden = 1;
  fEmerging = fFlying = fHiding = 0;
  nBackTurned = 0;
  nFacingLeft = HeroX() <= x ? 1 : 0;
  UseSprite(nFacingLeft ? "GhostSprHideLeft" : "GhostSprHideRight");
  if (lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, 0, this, 0);
}

int CGhost::HeroFacesLeft() const { return g_lpKezo ? g_lpKezo->fFacingLeft : 0; }

int CGhost::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (fHidden) {
    HiddenStep();
  } else if (fEmerging) {
    // Emerging is the hide animation run backwards, down to frame 0.
    if (--nFrame <= 0) {
      nFrame = 0;
      fEmerging = 0;
      fFlying = 1;
      UseSprite(nFacingLeft ? "GhostSprFlyLeft" : "GhostSprFlyRight");
    }
  } else if (fFlying) {
    FlyingStep(actors);
  } else if (fHiding) {
    if (++nFrame >= Frames()) {
      fHiding = 0;
      fHidden = 1;
      // With 8 frames the count reaches 8 and is set back to 7, the pose HiddenStep keeps.
      nFrame = Frames() - 1;
    }
  }
  if (!lpSprite) return kRunParked;
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame % Frames(), 0);
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CGhost::HiddenStep() {
  nFrame = Frames() - 1;  // the hidden pose ends the hide animation
  const double hx = HeroX();
  const int heroLeft = HeroFacesLeft();
  // A hero at exactly the ghost's x counts as facing it.
  const bool backTurned = (heroLeft && hx < x) || (!heroLeft && hx > x);
  if (!backTurned) {
    // Refilled on each tick he faces the ghost, so the 50 ticks must be consecutive.
    nBackTurned = kBackTurnedTicks;
    return;
  }
  // The countdown starts at 0: the hero must have faced the ghost once before it counts.
  if (--nBackTurned == 0) {
    fHidden = 0;
    fEmerging = 1;
    // The ghost takes the hero's own facing, which points it at his back.
    nFacingLeft = heroLeft;
    UseSprite(nFacingLeft ? "GhostSprHideLeft" : "GhostSprHideRight");
  }
}

void CGhost::FlyingStep(Cmanager* actors) {
  if (++nFrame >= Frames()) nFrame = 0;
  // Only the facings are compared, not the sides, so flying past the hero does not end the flight.
  if (HeroFacesLeft() != nFacingLeft) {
    nFrame = 0;
    fFlying = 0;
    fHiding = 1;
    UseSprite(nFacingLeft ? "GhostSprHideLeft" : "GhostSprHideRight");
  } else {
    const double hx = HeroX(), hy = HeroY();
    const double dx = x - hx;
    const double d = std::sqrt((y - hy - kBelowHero) * (y - hy - kBelowHero) + dx * dx);
    // At the point it aims for it has arrived: it stays there.
    if (d > 0.0) {
      x -= dx * dSpeed / d;
      y -= (y - hy) * dSpeed / d;
    }
  }
  // Only the flying state writes the ghost into the actor map, including the tick on which it
  // starts to hide.
  if (actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame % Frames(), 0, this, 0);
}
