// The worm's states: one handler a tick, the first set flag in the order show, hide,
// throw (wounder), die, attack; with none set it is idle under the ground. Each plays its
// sound on its entry tick; transitions happen at the end of an animation cycle.
#include "base/game_random.h"
#include "base/globals.h"
#include "base/level_readers.h"
#include "bosses/boss_warm.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"

// Under the ground the first frame of the show sprite stays; now and then it comes up at
// a place of its ring, facing the hero.
void CBossWarm::Idle() {
  nFrame = 0;
  nFrameWait = nFrameDelay;
  if (GameRandom() % kComeUpChance != 0) return;
  const int i = GameRandom() % (nPlaces > 0 ? nPlaces : 1);
  x = arrayPlaces[static_cast<std::size_t>(i)].first;
  y = arrayPlaces[static_cast<std::size_t>(i)].second;
  fLeft = x > (g_lpKezo ? g_lpKezo->dX : x) ? 1 : 0;
  // Each surfacing judges its own bite: one that touched the hero before does not keep
  // the worm from throwing ever after.
  fBitHero = 0;
  fShow = 1;
  ChooseStateSprite();
}

void CBossWarm::Showing() {
  if (IsEntryTick()) {
    PlayOn(nSourceLegs, "BossWarmSndShow");
    return;
  }
  if (!IsCycleEnd()) return;
  fShow = 0;
  fAttack = 1;
  ChooseStateSprite();
}

void CBossWarm::Attacking() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossWarmSndAtak");
    return;
  }
  if (!IsCycleEnd()) return;
  fAttack = 0;
  if (fBitHero)
    fHide = 1;
  else
    fWounder = 1;
  ChooseStateSprite();
}

void CBossWarm::Throwing() {
  if (IsEntryTick()) {
    ThrowFish();
    PlayOn(nSourceMouth, "BossWarmSndWounder");
    return;
  }
  if (!IsCycleEnd()) return;
  fVulnerable = 1;
  fHide = 1;
  fWounder = 0;
  ChooseStateSprite();
}

void CBossWarm::ThrowFish() {
  if (!g_lpNutManager) return;
  const double gravity = dFishGravity;
  if (fLeft)
    g_lpNutManager->ShootWithGravity(x - dxPoc, y - dyPoc, -dxSpeed, 0.0, gravity, SpriteOf("BossWarmSprFishLeft"),
                                     this);
  else
    g_lpNutManager->ShootWithGravity(x + dxPoc, y - dyPoc, dxSpeed, 0.0, gravity, SpriteOf("BossWarmSprFishRight"),
                                     this);
}

void CBossWarm::Hiding() {
  if (IsEntryTick()) {
    PlayOn(nSourceLegs, "BossWarmSndHide");
    return;
  }
  if (!IsCycleEnd()) return;
  fHide = 0;
  qelCHECK_TEXT(!(fShow | fHide | fDie | fWounder | fAttack), "!(fShow | fHide | fDie | fWounder | fAttack)",
                "CBossWarm::Hiding:    wszystkie flagi mialy byc zerowe, a tu jeb taki chuj wielki!!!!",
                qelMsgAssertionFailed);
  ChooseStateSprite();
}

// The last frame is held for the rest of the level; the worm's death ends nothing else.
void CBossWarm::Dying() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossWarmSndDie");
    return;
  }
  if (IsCycleEnd()) nFrame = FrameCount() - 1;
}
