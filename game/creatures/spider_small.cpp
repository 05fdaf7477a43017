/*
 * Moves a small spider up and down between two heights and throws it off when it is killed. One
 * movement flag at a time names the state; Run advances the frame counter, lets the state's step
 * set the speed, and only then moves, draws and registers the spider. Steps change state through
 * SetSprite(1), which restarts the animation that FirstTick and CycleEnd read. Here y and vy both
 * grow downwards.
 */
#include "creatures/spider_small.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_labels.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {



// Wraps a running frame count into the sprite's cycle: frame 7 of 5 phases gives 2. A null sprite,
// one without phases or a negative frame gives 0, which also avoids a division by zero.
int FrameOf(const Sprite* sprite, int frame) {
  return sprite && sprite->phases > 0 && frame >= 0 ? frame % sprite->phases : 0;
}

// The y of record n of the level, or false (reported) for a number the level does not hold.
bool RecordY(Level* level, int n, double* py) {
  // Link 0 counts as no link, so record 0 cannot serve as an end of the thread.
  if (!level || n <= 0 || n >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CSpiderSmall::Init: link %d is not a record of the level",
                          n);
    return false;
  }
  *py = (*level)[n].y;
  return true;
}

}  // namespace

CSpiderSmall::CSpiderSmall(Level* level) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nSource = ObjectSound::TakeSource();
  vx = vy = 0.0;
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CSpiderSmall::~CSpiderSmall() {
  lpSprites = nullptr;
  lpSounds = nullptr;
  // The release stands outside the check, so it runs whether or not the check is compiled in.
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "SpiderSmall:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ", qelMsgAssertionFailed);
}

void CSpiderSmall::Init() {
  // All three are whole numbers in the file: "1.5" is read as 1.
  if (qelCIni* ini = g_lpIniStwory) {
    // Pixels a tick, within a tile; each is asked above 0 (below).
    MyShadowSize = StworyShadowSize(*ini, "SmallSpider.Shadow", 30, 1);
    dGravity = static_cast<double>(BoundedIniInt(*ini, "Stwory.ini", "SmallSpider.Ruch", "Gravity", 1, 1, 16));
    dKillJumpPower =
        static_cast<double>(BoundedIniInt(*ini, "Stwory.ini", "SmallSpider.Ruch", "KillJumpPower", 6, 1, 16));
  }
  // These checks also run when there is no ini; the fields then still hold their initial 0 and all
  // three are reported.
  if (MyShadowSize <= 0)
    CObjectManager::Fault("MyShadowSize>0", "%s", "SpiderSmall:   zerowa wielkosc cienia malego pajaka!!! ");
  if (dGravity <= 0)
    CObjectManager::Fault("dGravity>0", "%s", "SpiderSmall:   zerowa wielkosc grawitacji malego pajaka!!! ");
  if (dKillJumpPower <= 0)
    CObjectManager::Fault("dKillJumpPower>0", "%s", "SpiderSmall:   zerowy wektor przy smierci pajaka!!! ");
}

bool CSpiderSmall::Init(int recordNumber, double px, double py, int speed, int displayPriority,
                        CSpriteLabels* sprites, CSoundLabels* sounds) {
  x = px;
  y = py;
  dSpeed = speed;
  vy = dSpeed;
  vx = 0.0;
  idWLevelu = recordNumber;
  nFrameDelay = 0;
  // The thread's two ends: the heights of the first link and of the record linked to it.
  const int first = Buildable::bo_link();
  if (first <= 0) {
    CObjectManager::Fault("this -> bo_link()>0", "%s", "UWAGA  CSpiderSmall::Init brak wymaganego linku");
    return false;
  }
  Level* level = Buildable::bo_master ? Buildable::bo_master : lpLevel;
  double yA = 0.0, yB = 0.0;
  // The order matters: the first call proves that level and first are valid before the second
  // reads that record's link.
  if (!RecordY(level, first, &yA) || !RecordY(level, (*level)[first].link, &yB)) return false;
  // With yA 100 and yB 300 it starts upwards, dTop 100 and dBottom 300, so the first link's height
  // is its first goal. Equal heights take the downward branch.
  if (yB > yA) {
    vy = -dSpeed;
    fGoUp = 1;
    fGoDown = 0;
    dBottom = yB;
    dTop = yA;
  } else {
    fGoUp = 0;
    fGoDown = 1;
    dBottom = yA;
    dTop = yB;
  }
  nDisplayPriority = displayPriority;
  lpSprites = sprites;
  lpSounds = sounds;
  fDead = 0;
  fDropPowerUp = 1;
  fRotateUp = fRotateDown = 0;
  nKindFlags = kKindCreature;
  nFrame = 0;
  nRunPriority = kRunPriority;
  // The sprite and frame must be set before the run list entry below, which passes both on.
  SetSprite(1);
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
  return true;
}

void CSpiderSmall::SetSprite(int resetFrame) {
  if (resetFrame) {
    nFrame = 0;
    // Run's countdown takes one off before the step looks, leaving nFrameDelay with frame 0:
    // exactly what FirstTick tests.
    nFrameWait = nFrameDelay + 1;
  }
  const char* label = fGoUp        ? "SpiderSmallSprGoUp"
                      : fGoDown    ? "SpiderSmallSprGoDown"
                      : fRotateUp  ? "SpiderSmallSprRotateUp"
                      : fRotateDown ? "SpiderSmallSprRotateDown"
                                    : nullptr;
  // With no flag set, or a label without a sprite, the previous sprite stays in use.
  if (label && lpSprites)
    if (Sprite* sprite = lpSprites->Get(label)) lpSprite = sprite;
}

int CSpiderSmall::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  // A delay of 0 advances the frame once a tick, a delay of 2 once in three ticks.
  if (nFrameWait-- == 0) {
    nFrameWait = nFrameDelay;
    ++nFrame;
  }
  if (fDead)
    Dying();
  else if (fGoDown)
    GoingDown();
  else if (fGoUp)
    GoingUp();
  else if (fRotateDown)
    RotatingDown();
  else if (fRotateUp)
    RotatingUp();
  // The speed is applied after the step, so a stop set there already holds for this tick's move.
  x += vx;
  y += vy;
  Draw();
  // A dead spider is still drawn but no longer entered in the actor map.
  if (!fDead && actors && lpSprite)
    actors->write(Pixel(x), Pixel(y), *lpSprite, FrameOf(lpSprite, nFrame), 0, this, 0);
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CSpiderSmall::Draw() {
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, FrameOf(lpSprite, nFrame), 0);
}

// True when the count is one past the last frame, at 8 for 8 phases. Equality is enough because
// the steps restart the count in the tick that reaches it. Without a sprite no cycle ends.
bool CSpiderSmall::CycleEnd() const { return lpSprite && nFrame == lpSprite->phases; }

// This makes the next tick a FirstTick again, so the climbing and descending sounds play once per
// cycle, and that tick skips the end tests.
void CSpiderSmall::RestartCycle() {
  nFrame = 0;
  nFrameWait = nFrameDelay + 1;
}

void CSpiderSmall::Play(const char* label) {
  if (lpSounds) lpSounds->Play(label, Pixel(x), Pixel(y), nSource);
}

// The stop test comes before this tick's move, so the spider passes its end by up to one
// step, and it turns only when the walking cycle in which it stopped has ended.
void CSpiderSmall::GoingUp() {
  if (FirstTick()) {
    Play("SpiderSmallSndGoUp");
    return;
  }
  if (y < dTop) vy = 0.0;
  if (!CycleEnd()) return;
  if (y < dTop) {
    fRotateUp = 1;
    fGoUp = 0;
    SetSprite(1);
  } else {
    RestartCycle();
  }
}

void CSpiderSmall::GoingDown() {
  if (FirstTick()) {
    Play("SpiderSmallSndGoDown");
    return;
  }
  if (y > dBottom) vy = 0.0;
  if (!CycleEnd()) return;
  if (y > dBottom) {
    fRotateDown = 1;
    fGoDown = 0;
    SetSprite(1);
  } else {
    RestartCycle();
  }
}

// The turn at the bottom. vy was zeroed by GoingDown and stays 0 until the turning cycle ends, so
// the spider hangs still meanwhile.
void CSpiderSmall::RotatingDown() {
  if (FirstTick()) {
    Play("SpiderSmallSndRotateDown");
    return;
  }
  if (!CycleEnd()) return;
  vy = -dSpeed;
  fRotateDown = 0;
  fGoUp = 1;
  SetSprite(1);
}

void CSpiderSmall::RotatingUp() {
  if (FirstTick()) {
    Play("SpiderSmallSndRotateUp");
    return;
  }
  if (!CycleEnd()) return;
  vy = dSpeed;
  fRotateUp = 0;
  fGoDown = 1;
  SetSprite(1);
}

void CSpiderSmall::Dying() {
  // Dropped in the first dead tick, before the drag below, so the power-up gets half of the full
  // knock-back speed. Clearing the flag keeps it to one drop.
  if (fDropPowerUp) {
    if (g_lpPowerUpManager) g_lpPowerUpManager->Shoot(kDropTable, idWLevelu, x, y - 20.0, vx * 0.5, vy, this);
    fDropPowerUp = 0;
  }
  // The sprite of the moment of death keeps running.
  if (CycleEnd()) RestartCycle();
  vx *= kDrag;
  // With kill power 6 and gravity 1 the moves are -5, -4, down to 0: it rises 15 pixels, then
  // falls ever faster.
  vy += dGravity;
}

// Clearing the movement flags leaves SetSprite nothing to choose. The result 1 tells a caller such
// as CSpider::SpiderTerrainMove that the kill took effect.
int CSpiderSmall::Kill(double knockBackVx) {
  vx = knockBackVx;
  vy = -dKillJumpPower;
  fDead = 1;
  fGoUp = fGoDown = fRotateUp = fRotateDown = 0;
  Play("SpiderSmallSndDie");
  return 1;
}

// The strength is ignored: there is no stunned state, so any hit kills.
int CSpiderSmall::Hit(double hitVx, double) { return Kill(hitVx); }

int CSpiderSmall::WakeUp() {
  if (fDead) return kRunParked;
  nParkCountdown = kParkTicks;
  return nRunPriority;
}

void CSpiderSmall::ReturnToLevel() {
  // A dead spider's record is not given back to the level.
  if (fDead) return;
  GiveRecordBack(*this, "CSpiderSmall::~CSpiderSmall:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
