/*
 * Places the worm boss, runs its tick and applies the blows it takes. Placement copies the
 * positions of its ring of linked records into arrayPlaces and clears the state flags, which Run
 * treats as idle. On each tick the animation steps first, the handler of the set flag runs next,
 * and the worm is then drawn and written to the actor map as the handler left it. Kill works
 * through the same flags, so its effect shows in the next Run.
 */
#include "bosses/boss_warm.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/level.h"

CBossWarm::CBossWarm(Level* level) : CBoss(level, "BossWarm", 2) {}

CBossWarm::~CBossWarm() = default;

void CBossWarm::Init() {
  CBoss::Init();
  if (qelCIni* ini = g_lpIniStwory) {
    // The fish leave within its body's reach (pixels), at a speed within a tile a tick.
    constexpr const char* kFile = "Stwory.ini";
    dxPoc = BoundedIniFloat(*ini, kFile, "Boss.Poc", "xPoc", 14.0, -128.0, 128.0);
    dyPoc = BoundedIniFloat(*ini, kFile, "Boss.Poc", "yPoc", 36.0, -128.0, 128.0);
    dxSpeed = BoundedIniFloat(*ini, kFile, "Boss.Poc", "xSpeed", 3.0, 0.0, 16.0);
    dFishGravity = BoundedIniFloat(*ini, kFile, "Boss.Poc", "Grav", 0.05, 0.0, 16.0);
  }
}

void CBossWarm::Init(int num, double px, double py, int count, int displayPriority, CSpriteLabels* sprites,
                     CSoundLabels* sounds) {
  PlaceCommon(kKindBossPart, displayPriority, sprites, sounds);
  nShadowPhase = 0;
  // The number kept is that of the worm's own record, which need not be the one being built:
  // another place of the ring may have come into view first.
  idWLevelu = num;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  // The places: the worm's own record first, then along the links.
  arrayPlaces.assign(static_cast<std::size_t>(count > 0 ? count : 0) + 1, {0.0, 0.0});
  int n = num;
  // A link of 0 or beyond the level's size ends the walk, and the entries not reached stay (0, 0).
  for (int i = 0; i < count && level && n > 0 && n < level->size; ++i) {
    arrayPlaces[static_cast<std::size_t>(i)] = {static_cast<double>((*level)[n].x), static_cast<double>((*level)[n].y)};
    n = (*level)[n].link;
  }
  nPlaces = count > 0 ? count : 1;
  x = px;
  y = py;
  vx = vy = 0.0;
  fDie = fShow = fHide = fWounder = fAttack = fLeft = fBitHero = 0;
  fVulnerable = 1;
  nLives = 2;
  nFrame = 0;
  nFrameWait = nFrameDelay;
  lpSprite = SpriteOf("BossWarmSprShowLeft");
  EnterRun();
}

void CBossWarm::Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  if (const Lobject* record = Buildable::bo)
    Init(Buildable::bo_num, record->x, record->y, 1, displayPriority, sprites, sounds);
}

// Idle has no label of its own and shares the show sprites through the last branch.
void CBossWarm::ChooseStateSprite() {
  const char* label = fDie       ? (fLeft ? "BossWarmSprDieLeft" : "BossWarmSprDieRight")
                      : fAttack  ? (fLeft ? "BossWarmSprAttackLeft" : "BossWarmSprAttackRight")
                      : fWounder ? (fLeft ? "BossWarmSprWounderLeft" : "BossWarmSprWounderRight")
                      : fHide    ? (fLeft ? "BossWarmSprHideLeft" : "BossWarmSprHideRight")
                                 : (fLeft ? "BossWarmSprShowLeft" : "BossWarmSprShowRight");
  ChooseSprite(SpriteOf(label));
}

int CBossWarm::Run(Cmanager*, Cmanager* actors) {
  // Its sources stay with it, not with the hero.
  ObjectSound::PlaceSource(nSourceLegs, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nSourceMouth, Pixel(x), Pixel(y));
  StepAnimation();
  if (fShow)
    Showing();
  else if (fHide)
    Hiding();
  else if (fWounder)
    Throwing();
  else if (fDie)
    Dying();
  else if (fAttack)
    Attacking();
  else
    Idle();
  Display();
  WriteBody(actors);
  return 0;
}

int CBossWarm::Kill(double) {
  if (!(fWounder && fVulnerable)) return 1;
  // Starting from 2 lives, the first hurt leaves 1, the second 0, and the third finds 0 and kills.
  if (nLives == 0) {
    nFrame = 0;
    // Run tests fWounder before fDie, so with this flag left set the throw would go on in place of
    // the death.
    fWounder = 0;
    fDie = 1;
    ChooseStateSprite();
    fVulnerable = 0;
  } else {
    --nLives;
    fVulnerable = 0;
  }
  return 1;
}

// The strength is ignored: a blow costs at most one life however hard it is.
int CBossWarm::Hit(double vx, double) { return Kill(vx); }

void CBossWarm::ReturnToLevel() {
  GiveRecordBack(*this, "CBossWarm::~CBossWarm:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
