/*
 * Runs a hive that hangs, falls once hit and then lies crashed, and that lets its linked swarm out
 * on the way. Run steps the clock, hands over to the handler for the current flags, then draws;
 * ResetAnimation starts a new state once its flags are set. The swarm leaves when the hero comes
 * close in x, or else at the crash. What has happened is kept in two user words of the record,
 * written by ReturnToLevel and read by the placing Init, so a hive built again carries on from
 * there.
 */
#include "creatures/bee_hive.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "creatures/bee_swarm_manager.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {
constexpr double kReleaseReach = 10.0;
constexpr double kProbeSide = 3.0;
constexpr int kFallPass = kKindRope | kKindCameraStop | kKindCheckPoint;  // 0x2c
constexpr double kTerminal = 10.0;  // times the gravity
constexpr double kDropAbove = 20.0;
}  // namespace

CBeeHive::CBeeHive(Level* level) : CBeeCreature(level, "BeeHive:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ") {}

void CBeeHive::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    dGravity = BoundedIniFloat(*ini, "Stwory.ini", "BeeHive.Ruch", "Gravity", 0.4, 0.0, 16.0);
    MyShadowSize = StworyShadowSize(*ini, "BeeHive.Shadow", 40);
  }
}

void CBeeHive::Init(int num, double px, double py, int displayPriority, CSpriteLabels* sprites,
                    CSoundLabels* sounds) {
  idWLevelu = num;
  x = px;
  y = py;
  vx = vy = 0.0;
  fCrashed = fFalling = 0;
  nKindFlags = kKindAttacked;
  nFrame = 0;
  nSwarm = Buildable::bo ? Buildable::bo->link : 0;
  // Without its swarm the hive still hangs, falls and drops; it releases nothing.
  if (nSwarm == 0)
    CObjectManager::Fault("bo_link()", "CBeeHive::Init: nie zlinkowany ul z rojem!!!  (record %d)", num);
  // Loaded without RestartClock's extra tick, so FirstTick cannot hold until a reset: a hive
  // rebuilt as crashed makes no second sound or drop.
  nFrameDelay = nFrameCountdown = Buildable::bo ? (Buildable::bo->param >> 8) & 0xf : 0;
  nDisplayPriority = displayPriority;
  m_lpSprites = sprites;
  m_lpSounds = sounds;
  UseSprite("BeeHiveSprHang");
  fSwarmPending = 0;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (level && num > 0 && num < level->size) {
    const Lobject& record = (*level)[num];
    // short1 marks a swarm already gone, short2 a hive already fallen.
    fSwarmPending = record.user.short1 == 0 ? 1 : 0;
    if (record.user.short2 != 0) {
      // Fallen before it left the view: it lies where it crashed, on its last frame.
      nKindFlags = 0;
      UseSprite("BeeHiveSprCrash");
      fCrashed = 1;
      nFrame = Frames() - 1;
    }
  } else {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CBeeHive::Init: record %d is not a record of the level",
                          num);
  }
  if (nSwarm == 0) fSwarmPending = 0;
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
}

void CBeeHive::ResetAnimation() {
  nFrame = 0;
  RestartClock();
  UseSprite(fCrashed ? "BeeHiveSprCrash" : fFalling ? "BeeHiveSprFall" : "BeeHiveSprHang");
}

int CBeeHive::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  // The clock goes first, because FirstTick compares the countdown after this tick's step.
  if (Pace()) ++nFrame;
  if (fCrashed)
    Crashed();
  else if (fFalling)
    Fall(platforms);
  else
    Hang();
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, Shown(nFrame), 0);
  if (!fCrashed && actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, Shown(nFrame), 0, this, 0);
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CBeeHive::ReleaseSwarm(int attackAtOnce) {
  // Cleared first, so neither the hero's passing nor the crash can let the swarm out again.
  fSwarmPending = 0;
  if (g_lpBeeSwarmManager) g_lpBeeSwarmManager->builder(nSwarm, idWLevelu, Pixel(x), Pixel(y), attackAtOnce);
}

void CBeeHive::Hang() {
  if (nFrame == Frames()) nFrame = 0;
  // Only the horizontal distance counts: a hive at x 200 lets go for a hero between 190 and 210,
  // at whatever height.
  if (fSwarmPending && g_lpKezo && g_lpKezo->dX - kReleaseReach < x && x < g_lpKezo->dX + kReleaseReach)
    ReleaseSwarm(0);
}

void CBeeHive::Fall(Cmanager* platforms) {
  // Tested before the wrap: the tick that wraps nFrame to 0 has just reloaded the countdown, so a
  // later test would take it for the first and replay the sound.
  if (FirstTick(nFrame))
    PlayOnce("BeeHiveSndFall");
  else if (nFrame == Frames())
    nFrame = 0;
  // The probes look down the fall; their dy counts upwards.
  const double probeY = y;
  // Two probes, 3 pixels either side of the centre, let an obstacle under just one side stop the
  // fall.
  double leftX = x - kProbeSide, rightX = x + kProbeSide;
  double dxLeft = vx, dyLeft = -vy, dxRight = vx, dyRight = -vy;
  CTheGame* left = ProbeMove(&leftX, &probeY, &dxLeft, &dyLeft, platforms, kFallPass, 1.0);
  CTheGame* right = ProbeMove(&rightX, &probeY, &dxRight, &dyRight, platforms, kFallPass, 1.0);
  if (left || right) {
    fFalling = 0;
    fCrashed = 1;
    ResetAnimation();
  }
  vy += dGravity;
  // At gravity 0.4 the speed tops out at 4 pixels a tick, reached after ten ticks.
  if (vy > kTerminal * dGravity) vy = kTerminal * dGravity;
  x += vx;
  y += vy;
}

void CBeeHive::Crashed() {
  if (FirstTick(nFrame)) {
    PlayOnce("BeeHiveSndCrash");
    if (g_lpPowerUpManager)
      g_lpPowerUpManager->Shoot(kDropTable, idWLevelu, x, y - kDropAbove, vx * 0.5, vy, this);
    // A swarm still inside comes out attacking at once, unlike one let go by Hang.
    if (fSwarmPending) ReleaseSwarm(1);
  } else if (nFrame == Frames()) {
    nFrame = Frames() - 1;
  }
}

int CBeeHive::Kill(double) {
  fFalling = 1;
  nKindFlags = 0;
  nFrame = 0;
  ResetAnimation();
  return 1;
}

int CBeeHive::Hit(double knockBackVx, double strength) {
  // A crushing hit takes the swarm with it; ReturnToLevel then marks it gone, just as if it had
  // been released.
  if (strength >= kCrushing) fSwarmPending = 0;
  return Kill(knockBackVx);
}

void CBeeHive::ReturnToLevel() {
  qelCHECK_TEXT(idWLevelu > 0, "idWLevelu>0",
                "CBeeHive::~CBeeHive:    mam odlozyc na level, a idWLevelu jest rowne zero", qelMsgAssertionFailed);
  if (idWLevelu <= 0) return;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CBeeHive::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  Lobject& record = (*level)[idWLevelu];
  if (!fSwarmPending) record.user.short1 = 1;
  // A hive still falling is stored as fallen too, so the next build lays it down crashed.
  if (fCrashed || fFalling) record.user.short2 = 1;
  record.type |= Lobject::type_active;
  record.x = Pixel(x);
  record.y = Pixel(y);
  level->update(idWLevelu);
}
