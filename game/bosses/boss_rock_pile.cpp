/*
 * Sets up the rock-pile boss, runs its tick and applies the blows it takes. The state is a set of
 * flags of which one is set at a time; ChooseStateSprite turns it into a sprite and has to follow
 * a change of state. Run advances the animation before RunState, so a handler sees the new frame,
 * and draws afterwards, so the picture shows the state the handler left. Kill moves a sleeping
 * boss to the hurt or dying state, which the next Run picks up.
 */
#include "bosses/boss_rock_pile.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/shelf_owners.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"

CBossRockPile::CBossRockPile(Level* level) : CBoss(level, "BossRockPile", 2), lpBar(std::make_unique<CShelfKind2>()) {}

// Defined here because the header only forward-declares CShelfKind2, and the unique_ptr needs the
// complete type to delete the bar.
CBossRockPile::~CBossRockPile() = default;

void CBossRockPile::Init() {
  CBoss::Init();
  // Without the ini object the offsets, speed, gravity and Breaks keep the zeros of their
  // declarations.
  if (qelCIni* ini = g_lpIniStwory) {
    // The rock leaves within its body's reach (pixels from its feet), at a speed within a
    // tile a tick; Breaks is the part of the speed it keeps a tick.
    constexpr const char* kFile = "Stwory.ini";
    dxPoc = BoundedIniFloat(*ini, kFile, "BossRockPile.Poc", "xPoc", 10.0, -128.0, 128.0);
    dyPoc = BoundedIniFloat(*ini, kFile, "BossRockPile.Poc", "yPoc", 48.0, -128.0, 128.0);
    dxSpeed = BoundedIniFloat(*ini, kFile, "BossRockPile.Poc", "xSpeed", 5.0, 0.0, 16.0);
    dRockGravity = BoundedIniFloat(*ini, kFile, "BossRockPile.Poc", "Grav", 0.12, 0.0, 16.0);
    dRockBreaks = BoundedIniFloat(*ini, kFile, "BossRockPile.Poc", "Breaks", 0.99, 0.0, 1.0);
  }
}

void CBossRockPile::Init(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  PlaceCommon(kKindAwake, displayPriority, sprites, sounds);
  // The link is required of the level data but not used.
  if (!Buildable::bo_link())
    CObjectManager::Fault("bo_link()", "CBossRockPile::Init:   Brak linkow!!!!!! ");
  fWait = 1;
  // These are set again at each placement because Jumping raises nJumpLimit and nThrowsBeforeSleep
  // after every series, and a boss given back to the level may be placed afresh.
  nStalactitesPerLanding = 1;
  nLives = 3;
  nPunchesBeforeThrow = 2;
  nWaitRepeatsAfterJumps = 3;
  nThrowsBeforeSleep = 3;
  nJumpLimit = 2;
  fDie = fPunch = fGoSleep = fHurt = fBackward = fJump = fSleep = fThrow = fWakeUp = 0;
  fHeroSeen = fVulnerable = 0;
  nPunchCount = nWaitRepeats = nThrowCount = nJumpCount = nHitPause = 0;
  ChooseStateSprite();
  EnterRun();
}

// With the boss at x = 500, a hero at 456 is near (44), one at 455 is not (45), and one at 600 is
// (-100). Without a hero the difference is 0, which counts as near.
int CBossRockPile::IsHeroNear() const { return x - (g_lpKezo ? g_lpKezo->dX : x) < kNearLeft; }

void CBossRockPile::ChooseStateSprite() {
  const char* label = fDie       ? "BossRockPileSprDie"
                      : fPunch   ? "BossRockPileSprPunch"
                      : fGoSleep ? "BossRockPileSprGoSleep"
                      : fHurt    ? "BossRockPileSprHit"
                      : fJump    ? "BossRockPileSprJump"
                      : fSleep   ? "BossRockPileSprSleep"
                      : fThrow   ? "BossRockPileSprThrow"
                      : fWait    ? "BossRockPileSprWait"
                      : fWakeUp  ? "BossRockPileSprWakeUp"
                                 : nullptr;
  ChooseSprite(label ? SpriteOf(label) : nullptr);
}

void CBossRockPile::StepClock() {
  if (!fBackward) {
    StepAnimation();
  } else if (nFrameWait == 0) {
    nFrameWait = nFrameDelay;
    --nFrame;
  } else {
    --nFrameWait;
  }
}

int CBossRockPile::Run(Cmanager* platforms, Cmanager* actors) {
  PlaceSourcesAtHero();
  StepClock();
  RunState();
  Display();
  if (!fDie && platforms && lpSprites) {
    if (Sprite* bar = lpSprites->Get("BossRockPileSprBar"))
      platforms->write(Pixel(x), Pixel(y), *bar, 0, 0, lpBar.get(), 0);
  }
  // While it waits, is hurt or dies the hero cannot meet its body.
  if (fPunch || fJump || fThrow || fSleep || fWakeUp || fGoSleep) WriteBody(actors);
  return 0;
}

int CBossRockPile::Kill(double) {
  // fVulnerable lasts through waking up as well, so fSleep is what rules out a blow then. Both are
  // cleared below, which limits a sleep to one hurt.
  if (!(fSleep && fVulnerable)) return 1;
  --nLives;
  if (nLives == 0) {
    nHitPause = 0;
    fDie = 1;
    fGoSleep = fHurt = 0;
  } else {
    fDie = fGoSleep = 0;
    fHurt = 1;
    // The first hurt leaves 2 lives and turns back at frame 10, the second leaves 1 and turns back
    // at frame 20; the third takes the dying branch.
    nHitPause = (3 - nLives) * 10;
  }
  fJump = fSleep = fThrow = fWait = fWakeUp = fVulnerable = 0;
  ChooseStateSprite();
  return 1;
}

int CBossRockPile::Hit(double vx, double) { return Kill(vx); }

void CBossRockPile::ReturnToLevel() {
  GiveRecordBack(*this, "CBossRockPile::~CBossRockPile:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
