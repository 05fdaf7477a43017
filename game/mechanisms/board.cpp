/*
 * Runs a platform that, once hit hard enough, starts to fall after a random delay. The tuning Init
 * has to come before the placing Init, which decides from dGravity, dJumpPower and the level
 * record whether the board can fall. Hit merely arms it; Run draws the chance, moves the board and
 * then enters it for standing on and for display at the new place. ReturnToLevel reactivates the
 * level record unless the fall has begun.
 */
#include "mechanisms/board.h"

#include "base/game_random.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/level_records.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {
constexpr int kFallingPriority = 50000;
}  // namespace

CBoard::CBoard(Level* level) {
  lpLevel = level;
  nKindFlags = kKindBoard;
  m_nSource = ObjectSound::TakeSource();
}

CBoard::~CBoard() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "CBoard:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ",
                qelMsgAssertionFailed);
}

void CBoard::Init() {
  // The fall gains Gravity a tick up to dJumpPower: both above 0 (a board that never falls
  // hangs in the air) and neither past a tile (16 pixels) a tick.
  if (g_lpIniBoard) {
    dGravity = BoundedIniFloat(*g_lpIniBoard, "Board.ini", "Board.Ruch", "Gravity", 0.5, 0.01, 16.0);
    dJumpPower = BoundedIniFloat(*g_lpIniBoard, "Board.ini", "Board.Ruch", "dJumpPower", 8.0, 0.1, 16.0);
  } else {
    // Zero for both makes the placing Init clear fCanFall, so the board stays a fixed platform.
    dGravity = dJumpPower = 0.0;
  }
  if (dGravity <= 0.0)
    CObjectManager::Fault("dGravity>0",
                          "CBoard::SetFromIniFile:  dGravity   == 0!!!! bedziemy wisieli w powietrzu lub polecimy do gory!!!");
  if (dJumpPower <= 0.0)
    CObjectManager::Fault("dJumpPower>0",
                          "CBoard::SetFromIniFile:  dJumpPower == 0!!!! bedziemy wisieli w powietrzu lub polecimy do gory!!!");
}

int CBoard::Frame() const {
  const int frames = SpriteFrames(lpSprite);
  return nFrame % frames;
}

// Expects dGravity and dJumpPower to be set already. Requiring frequency above 0 also keeps the
// modulo in Run from dividing by zero.
void CBoard::Init(int n, double px, double py, int frequency, int displayPriority, Sprite* sprite) {
  x = px;
  y = py;
  vx = vy = 0.0;
  dFallSpeed = 0.0;
  idWLevelu = n;
  MyShadowSize = 20;
  nShadowPhase = 0;
  nKindFlags = kKindBoard;
  fDead = 0;
  fArmed = 0;
  const Lobject* record = level_records::At(lpLevel, n, "CBoard::Init");
  fAnimate = record ? record->status & 0x1 : 0;
  // Without a sound tuning or frequency the board cannot fall (reported where they are read).
  fCanFall = record && !(record->user_word1() & 0x1) && dGravity > 0.0 && dJumpPower > 0.0 && frequency > 0;
  nFrequency = frequency;
  nDisplayPriority = displayPriority;
  lpSprite = sprite;
  nFrame = record ? record->frame : 0;
  WpiszSieDoRun(1, Pixel(x), Pixel(y), lpSprite, Frame(), this, 0);
}

// A strength equal to the threshold does not arm the board. Once set, fArmed holds until the next
// placing Init.
int CBoard::Hit(double, double strength) {
  if (strength > dHitThreshold) fArmed = 1;
  return 0;
}

int CBoard::Run(Cmanager* platforms, Cmanager*) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (fArmed && fCanFall) {
    const int r = GameRandom();
    // One chance in nFrequency a tick: with 50, about 2 percent. fDead keeps the priority from
    // being raised again on later ticks.
    if (r % nFrequency == 0 && !fDead) {
      fDead = 1;
      nDisplayPriority += kFallingPriority;
    }
    if (fDead) {
      // With Gravity 0.5 and dJumpPower 8.0 the steps are 0.5, 1.0, 1.5 and so on, reaching the
      // cap on the 16th tick.
      dFallSpeed += dGravity;
      if (dFallSpeed > dJumpPower) dFallSpeed = dJumpPower;
      y += dFallSpeed;
    }
  }
  if (!lpSprite) return kRunParked;
  if (platforms) platforms->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, Frame(), 0);
  if (fAnimate) ++nFrame;
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CBoard::ReturnToLevel() {
  // A board that has begun to fall leaves its record alone, so it is not made active again.
  if (fDead) return;
  if (idWLevelu <= 0) {
    CObjectManager::Fault("idWLevelu>0", "CBoard::ReturnToLevel: idWLevelu jest rowne zero");
    return;
  }
  Lobject* record = level_records::At(lpLevel, idWLevelu, "CBoard::ReturnToLevel");
  if (!record) return;
  record->type |= Lobject::type_active;
  lpLevel->update(idWLevelu);
}
