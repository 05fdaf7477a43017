/*
 * Places the rhino between two boundaries and runs its tick. Run draws the rhino and writes its
 * body as the last tick left them, then lets Decide change the state, calls the handler of the
 * first set flag, and only then moves x and advances nFrame. Kill merely leaves a mark for the
 * state code to read. The camera follows last, using the new x.
 */
#include "bosses/boss_rhino.h"

#include "base/camera.h"
#include "base/globals.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

// Sprite labels by state, in the order the sprite choice looks at the states; [side]:
// 0 facing right, 1 facing left.
const char* const kStateSprites[8][2] = {
    {"BossRhinoSprAtakRight", "BossRhinoSprAtakLeft"},     {"BossRhinoSprDostalRight", "BossRhinoSprDostalLeft"},
    {"BossRhinoSprKraksaRight", "BossRhinoSprKraksaLeft"}, {"BossRhinoSprUmarlRight", "BossRhinoSprUmarlLeft"},
    {"BossRhinoSprUtknalRight", "BossRhinoSprUtknalLeft"}, {"BossRhinoSprWaitRight", "BossRhinoSprWaitLeft"},
    {"BossRhinoSprWyrywaRight", "BossRhinoSprWyrywaLeft"}, {"BossRhinoSprZawrotRight", "BossRhinoSprZawrotLeft"},
};

}  // namespace

CBossRhino::CBossRhino(Level* level) : CBoss(level, "BossRhino") {}

void CBossRhino::Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds, int xOne, int xTwo) {
  PlaceCommon(kKindCreature, displayPriority, sprites, sounds);
  if (xOne == xTwo)
    CObjectManager::Fault("xOne != xTwo", "%s", "X values of Rhino movement boundaries are the same!!!!");
  // The boundaries may come in either order: 900 and 300 give 300 on the left and 900 on the
  // right.
  nLeftBound = xOne < xTwo ? xOne : xTwo;
  nRightBound = xOne < xTwo ? xTwo : xOne;
  dCameraShift = 0.0;
  nLives = kLives;
  nStuckCycles = 0;
  fAtak = fDostal = fKraksa = fUmarl = fUtknal = fPullOutReady = fWyrywa = fZawrot = 0;
  fKilledThisTick = 0;
  fWait = 1;
  fDefeatStart = 1;
  fFacingLeft = 1;
  nFrame = 0;
  lpSprite = SpriteOf("BossRhinoSprWaitLeft");
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
}

int CBossRhino::Run(Cmanager*, Cmanager* actors) {
  PlaceSourcesAtHero();
  Display();
  // A dead rhino leaves no body in the actor map. The phases test also keeps the modulo from
  // dividing by zero.
  if (!fUmarl && actors && lpSprite && lpSprite->phases > 0)
    actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame % lpSprite->phases, 0, this, 0);
  Decide();
  // Hurt and waiting have empty branches: they do nothing here, but keep the handlers further down
  // from running.
  if (fAtak)
    Charge();
  else if (fDostal) {
  } else if (fKraksa)
    Crash();
  else if (fUmarl)
    Dying();
  else if (fUtknal)
    Stuck();
  else if (fWait) {
  } else if (fWyrywa)
    PullOut();
  else if (fZawrot)
    Turn();
  x += vx;
  ++nFrame;
  // Cleared after Decide and the handler, so a mark set between two runs is still there for the
  // next one.
  fKilledThisTick = 0;
  LockCameraOnSide();
  return 0;
}

int CBossRhino::Kill(double) {
  fKilledThisTick = 1;
  return 1;
}

void CBossRhino::Display() {
  // The order must match the rows of kStateSprites, since one index serves both.
  const int flags[8] = {fAtak, fDostal, fKraksa, fUmarl, fUtknal, fWait, fWyrywa, fZawrot};
  for (int i = 0; i < 8; ++i) {
    if (!flags[i]) continue;
    if (Sprite* sprite = SpriteOf(kStateSprites[i][FacesLeft() ? 1 : 0])) lpSprite = sprite;
    break;
  }
  if (lpSprite && lpSprite->phases > 0)
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame % lpSprite->phases, 0);
}

// A sprite of one frame has no cycle length: every tick counts as a cycle point then.
int CBossRhino::IsCyclePoint() const {
  // With 10 frames the length is 9, so nFrame 0, 9 and 18 are cycle points; 0 counts as well.
  const int length = lpSprite ? lpSprite->phases - 1 : 0;
  return length <= 0 || nFrame % length == 0;
}

int CBossRhino::IsHalfCyclePoint() const {
  const int half = lpSprite ? lpSprite->phases / 2 : 0;
  return half <= 0 || nFrame % half == 0;
}

void CBossRhino::PlayMouth(const char* label) { PlayOn(nSourceMouth, label); }

void CBossRhino::LockCameraOnSide() {
  if (!g_lpCamera || !g_lpKezo) return;
  if (DistanceToHero(x, y) < kCameraDistance) {
    const double heroX = g_lpKezo->x;
    // The shift moves 10 a tick, so swinging from -100 to 100 takes 20 ticks. A rhino on the left
    // raises it, which pulls the target left of the hero.
    if (x < heroX) {
      if (dCameraShift < kCameraShiftMax) dCameraShift += kCameraStep;
    } else if (dCameraShift > -kCameraShiftMax) {
      dCameraShift -= kCameraStep;
    }
    g_lpCamera->SetTarget(heroX - dCameraShift, y);
  } else {
    g_lpCamera->ClearTarget();
  }
}
