/*
 * Flies an eagle level until the hero is ahead and below, then sends it through one dive and back
 * to its home height. PatrolStep and SwoopStep each move it and switch the two state flags, and
 * Run draws the result. Both share nFrame, which restarts at 0 whenever the state changes, because
 * the dive's path is computed from it.
 */
#include "creatures/eagle.h"

#include <cmath>

#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
constexpr double kDegree = 0.017453292519444445;
constexpr double kSpeed = 2.0;
}  // namespace

// One entry for each degree, so the steps look up angles instead of calling sin. The wing table
// falls from 1 to about 0 by entry 269, then climbs back.
CEagle::CEagle(Level* level) : CAirCreature(level, "CEagle") {
  for (int i = 0; i < 360; ++i) {
    m_adSine[i] = std::sin(i * kDegree);
    // The wings fall slowly over three quarters of a cycle and rise in the last quarter.
    m_adWing[i] = i < 270 ? std::sin((90 + i / 3) * kDegree) : std::sin((i - 270) * kDegree);
  }
}

void CEagle::Init() {
  if (qelCIni* ini = g_lpIniStwory) MyShadowSize = StworyShadowSize(*ini, "Eagle.Shadow", 30, 1);
  if (MyShadowSize <= 0)
    CObjectManager::Fault("MyShadowSize>0", "%s", "UWAGA  CEagle::Init:   nie podano: MyShadowSize");
}

void CEagle::Init(int recordNumber, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  Place(recordNumber, displayPriority, sprites, sounds);
  // Copied once Place has set the position; every dive is measured from this height and ends on
  // it.
  dHomeY = y;
  vx = -kSpeed;  // leftwards whatever it faces: the first turn sets the sign
  vy = 0.0;
  fPatrolling = 1;
  fSwooping = 0;
  nFacingLeft = HeroX() <= x ? 1 : 0;
  UseSprite(nFacingLeft ? "EagleSprFlyLeft" : "EagleSprFlyRight");
  if (lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, 0, this, 0);
}

int CEagle::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (fPatrolling)
    PatrolStep(actors);
  else if (fSwooping)
    SwoopStep();
  if (!lpSprite) return kRunParked;
  // The bob is in the drawing alone and leaves y untouched. Frame 3 of 12 is entry 90, about 0.87,
  // which draws the eagle some 5 pixels higher.
  const int height = fPatrolling ? Pixel(Pixel(y) - 6.0 * m_adWing[(nFrame * 360) / Frames() % 360]) : Pixel(y);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), height, lpSprite, nFrame % Frames(), 0);
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CEagle::PatrolStep(Cmanager* actors) {
  if (++nFrame >= Frames()) nFrame = 0;
  x += vx;
  // Past the margin the eagle turns towards the hero. Taking fabs first gives the right sign
  // whichever way it was flying.
  if (IsOutOfView(lpSprite, x, y, 50.0, 25.0)) {
    nFrame = 0;
    if (x < HeroX()) {
      nFacingLeft = 0;
      UseSprite("EagleSprFlyRight");
      vx = std::fabs(vx);
    } else {
      nFacingLeft = 1;
      UseSprite("EagleSprFlyLeft");
      vx = -std::fabs(vx);
    }
  }
  const double hx = HeroX();
  // The hero must be 100 to 170 pixels ahead: an eagle at x 500 facing left dives for a hero
  // between 330 and 400.
  const bool inFront = nFacingLeft ? (hx + 100 < x && x < hx + 170) : (hx - 170 < x && x < hx - 100);
  if (inFront) {
    const double depth = HeroY() - 20.0 - y;
    if (depth > 0) {
      // Fixed for the whole dive, so a hero who moves afterwards does not change its depth. With
      // the hero at y 300 and the eagle at 180 it is 100.
      dSwoopDepth = depth;
      fPatrolling = 0;
      fSwooping = 1;
      UseSprite(nFacingLeft ? "EagleSprAttackLeft" : "EagleSprAttackRight");
      nFrame = 0;
    }
  }
  if (actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame % Frames(), 0, this, 0);
}

void CEagle::SwoopStep() {
  if (++nFrame >= Frames()) {
    y = dHomeY;
    fPatrolling = 1;
    fSwooping = 0;
    UseSprite(nFacingLeft ? "EagleSprFlyLeft" : "EagleSprFlyRight");
    nFrame = 0;
  }
  // Read again because the sprite may just have changed back to flying.
  const int n = Frames();
  // The steps add up: vx at the ends of the dive, twice that in its middle half and four times
  // within 4 frames of the centre, so 2, 4 and 8 pixels.
  if (n / 4 <= nFrame && nFrame <= (3 * n) / 4) {
    x += vx;
    if (n / 2 - 4 <= nFrame && nFrame <= n / 2 + 4) x += 2 * vx;
  }
  x += vx;
  // The frames cover half a sine wave, down and up again. With 24 frames and a depth of 100, frame
  // 6 is about 71 below home and frame 12 the full 100.
  y = dHomeY + m_adSine[(nFrame * 180) / n % 360] * dSwoopDepth;
}
