#include "creatures/bee_swarm.h"

#include <cmath>

#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {


// Where the five bees sit around the swarm's point, and which counter each one beats its
// wings by.
struct BeePlace {
  int dx, dy, counter;
};
constexpr BeePlace kBees[] = {{0, 0, 1}, {7, -6, 2}, {8, 5, 2}, {-7, 7, 3}, {-8, -8, 3}};

}  // namespace

CBeeSwarm::CBeeSwarm(Level* level)
    : CBeeCreature(level, "BeeSwarm:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ") {}

void CBeeSwarm::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    // A knocked swarm keeps this part of its speed a tick until it falls below 2: at 1 or
    // more it would fly on for ever.
    dXBreaks = BoundedIniFloat(*ini, "Stwory.ini", "BeeSwarm.Ruch", "xBreaks", 0.9, 0.0, 0.99);
    dYBreaks = BoundedIniFloat(*ini, "Stwory.ini", "BeeSwarm.Ruch", "yBreaks", 0.9, 0.0, 0.99);
    MyShadowSize = StworyShadowSize(*ini, "BeeSwarm.Shadow", 30);
  }
}

void CBeeSwarm::Init(int num, int hive, double px, double py, int attackAtOnce, int displayPriority,
                     CSpriteLabels* sprites, CSoundLabels* sounds) {
  idWLevelu = num;
  nHive = hive;
  x = px;
  y = py;
  fShow = 1;
  fVulnerable = 1;
  nHoverCycles = 1;
  vx = vy = 0.0;
  dDrawOffset = 0.0;
  nStrikesLeft = kStrikes;
  fHover = fScatter = fDying = fAttack = 0;
  fAttackAtOnce = attackAtOnce;
  fClinging = 0;
  fPark = 0;
  nKindFlags = kKindCreature;
  nFrame1 = nFrame2 = nFrame3 = 0;
  o_lpTarget = nullptr;
  nFrameDelay = nFrameCountdown = FrameDelayOf(num);
  nDisplayPriority = displayPriority;
  m_lpSprites = sprites;
  m_lpSounds = sounds;
  UseSprite("BeeSwarmSprShow");
  // The show never has a first tick of its own, so the swarm sounds as it comes out.
  PlayOnce("BeeSwarmSndShow");
  // Two hives linked to one swarm release it twice: the second release places it again,
  // but it keeps its one entry, or it would run twice a tick.
  if (fInPlay) return;
  if (WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame1, this, 0) >= 0) fInPlay = 1;
}

void CBeeSwarm::ResetAnimation() {
  // The bees start apart so that they do not beat their wings in step.
  nFrame1 = 0;
  nFrame2 = 6;
  nFrame3 = 15;
  RestartClock();
  if (fAttack)
    UseSprite("BeeSwarmSprFly");
  else if (fScatter)
    UseSprite("BeeSwarmSprHit");
  else if (fDying)
    UseSprite("BeeSwarmSprDie");
  else if (fHover)
    UseSprite("BeeSwarmSprFly");
  else
    UseSprite("BeeSwarmSprShow");
}

int CBeeSwarm::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (Pace()) {
    ++nFrame1;
    ++nFrame2;
    ++nFrame3;
  }
  if (fShow)
    Show();
  else if (fHover)
    Hover();
  else if (fScatter)
    Scatter();
  else if (fDying)
    Dying();
  else if (fAttack)
    Attack();
  Display();
  if ((fAttack || fShow || fHover) && actors && lpSprite)
    actors->write(Pixel(x), Pixel(y), *lpSprite, Shown(nFrame1), 0, this, 0);
  return fPark ? kRunParked : 0;
}

void CBeeSwarm::Display() {
  if (!lpSprite) return;
  const double baseY = fAttack ? y + dDrawOffset : y;
  const int counters[] = {0, nFrame1, nFrame2, nFrame3};
  for (const BeePlace& bee : kBees)
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x + bee.dx), Pixel(baseY + bee.dy), lpSprite, Shown(counters[bee.counter]),
                      0);
}

int CBeeSwarm::Kill(double knockBackVx) {
  if (!fVulnerable || fShow) {
    // Struck while it emerges, it attacks as soon as it is out.
    fAttackAtOnce = 1;
    return 1;
  }
  vx = 1.5 * knockBackVx;
  vy = std::fabs(1.5 * knockBackVx);
  dDrawOffset = 0.0;
  const int left = nStrikesLeft--;
  fVulnerable = fAttack = fShow = fHover = 0;
  if (left == 0)
    fDying = 1;
  else
    fScatter = 1;
  ResetAnimation();
  return 1;
}

void CBeeSwarm::ReturnToLevel() {
  fInPlay = 0;
  qelCHECK_TEXT(idWLevelu > 0, "idWLevelu>0",
                "CBeeSwarm::~CBeeSwarm:    mam odlozyc na level, a idWLevelu jest rowne zero", qelMsgAssertionFailed);
}
