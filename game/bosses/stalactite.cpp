/*
 * Runs a falling hazard whose one flag switches it from hanging to falling: Place must come first,
 * as it supplies the sprite and joins the run list, then Fall sets the flag and Run does the
 * moving.
 */
#include "bosses/stalactite.h"

#include "base/globals.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

CStalactite::CStalactite(Level* level) {
  lpLevel = level;
  nKindFlags = kKindHarms;
  fFalling = 0;
}

CStalactite::~CStalactite() { lpSprite = nullptr; }

void CStalactite::Place(int displayPriority, double px, double py, Sprite* sprite, int) {
  x = px;
  y = py;
  vy = 0.0;
  lpSprite = sprite;
  nDisplayPriority = displayPriority;
  nFrame = 0;
  fFalling = 0;
  dGravity = 1.0;
  nKindFlags = kKindHarms;
  nRunPriority = kRunPriority;
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, 0, this, 0);
}

void CStalactite::Fall() {
  fFalling = 1;
  if (g_lpKezo) x = g_lpKezo->dX;
}

int CStalactite::Run(Cmanager*, Cmanager* actors) {
  const int frames = SpriteFrames(lpSprite);
  if (++nFrame >= frames) nFrame = 0;
  if (fFalling) {
    // With gravity 1 the speed goes -1, -2 and on to -8, so y grows by 1, 2 and at last 8 pixels a
    // tick.
    vy -= dGravity;  // vy counts upward
    if (vy < -kMaxFallSpeed) vy = -kMaxFallSpeed;
    y -= vy;
    if (actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame, 0, this, 0);
  }
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame, 0);
  return 0;
}
