/*
 * Runs a cycle of waiting, warning and firing for a plant that stays where it was placed. Init
 * follows the linked records once and keeps the sprites, the launch point and the launch speed, so
 * Run does not go back to the level. Run counts ticks in nWait while idle and frames in nFrame
 * while firing, with fFiring choosing between them. The missile is handed to the nut pool, which
 * must exist for a shot to leave.
 */
#include "creatures/cannon_plant.h"

#include <cstdio>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CCannonPlant::CCannonPlant(Level* level) {
  lpLevel = level;
  MyShadowSize = 0;
  nShadowPhase = 0;
  // The sound source is held for the object's whole life and given back in the destructor, not on
  // return to the level.
  nSource = ObjectSound::TakeSource();
}

CCannonPlant::~CCannonPlant() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "CannonPlant:   BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ", qelMsgAssertionFailed);
}

void CCannonPlant::Init() {
  if (qelCIni* ini = g_lpIniStwory)
    MyShadowSize = StworyShadowSize(*ini, "CannonPlant.Shadow", 30);
}

void CCannonPlant::Init(int recordNumber, double px, double py, int displayPriority, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  vx = vy = 0.0;
  fFiring = 0;
  nKindFlags = 0;
  nFrame = nWait = 0;
  // Adds 0 to 149 ticks, so that plants placed together do not fire in step. An extra of 0 means
  // 76 ticks of counting before the warning.
  nExtraWait = GameRandom() % (2 * kWaitBase);
  nDisplayPriority = displayPriority;
  m_lpSounds = sounds;
  // The ring: the plant, the missile's start, the target, and back to the plant. A link
  // that names no record ends the walk; the plant stays with what was read.
  Level* level = Buildable::bo_master ? Buildable::bo_master : lpLevel;
  // Record numbers start at 1; 0, a negative number or one past the end gives null, and each later
  // step of the walk then gives null too.
  auto record = [&](int n) -> Lobject* { return level && n > 0 && n < level->size ? &(*level)[n] : nullptr; };
  const Lobject* plant = record(recordNumber);
  const Lobject* start = plant ? record(plant->link) : nullptr;
  const Lobject* target = start ? record(start->link) : nullptr;
  const Lobject* back = target ? record(target->link) : nullptr;
  if (plant) {
    // The firing frame is in bits 8 to 11, so it is at most 15: a word of 0x0700 gives 7.
    nShootPhase = (plant->param2 >> 8) & 0xf;
    lpSprPlant = &level->sprites.soper(plant->sprite);
  }
  if (nShootPhase <= 0)
    CObjectManager::Fault("nPhaseShoot>0", "%s",
                          "CCannonPlant::Init - nie zostala na aux-ach podana faza w ktorej ma wystrzelic pocisk!!!");
  if (start) {
    lpSprMissile = &level->sprites.soper(start->sprite);
    dMissileX = start->x;
    dMissileY = start->y;
  }
  if (start && target) {
    // The speed is a twentieth of the gap. A target 100 pixels right of the start and 40 above it
    // gives vx 5 and vy 2.
    dMissileVX = 0.05 * (target->x - start->x);
    dMissileVY = -0.05 * (target->y - start->y);  // the nut pool's vy is positive upwards
  }
  // The ring counts as closed when the last record lies at the plant's position; record numbers
  // are not compared. An open ring is reported, but the plant is still placed.
  if (!back || !plant || back->x != plant->x || back->y != plant->y) {
    char message[128];
    std::snprintf(message, sizeof message, "CCannonPlant::Init:  UWAGA!!!   niezlinkowane dzilalo  (x=%d,y=%d)  !!!",
                  Pixel(x), Pixel(y));
    CObjectManager::Fault("(xAct == xStart) && (yAct == yStart)", "%s", message);
  }
  if (lpSprPlant) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprPlant, 0, this, 0);
}

int CCannonPlant::Run(Cmanager*, Cmanager*) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (fFiring) {
    ++nFrame;
    // The frame is raised before this test, so a firing frame of 0 is not matched. Nor is one
    // above the sprite's phase count: with 10 phases and a firing frame of 12, the animation ends
    // at 10 without a shot.
    if (nFrame == nShootPhase) {
      if (m_lpSounds) m_lpSounds->Play("CannonPlantShoot", Pixel(x), Pixel(y), nSource);
      // A plant whose ring gave no missile's start has nothing to fire.
      if (g_lpNutManager && lpSprMissile)
        g_lpNutManager->Shoot(dMissileX, dMissileY, dMissileVX, dMissileVY, lpSprMissile, this);
    } else if (lpSprPlant && nFrame >= lpSprPlant->phases) {
      nFrame = 0;
      fFiring = 0;
      nWait = 0;
      nExtraWait = GameRandom() % (2 * kWaitBase);
    }
  } else if (nWait > kWaitBase + nExtraWait) {
    // The warning sounds while nFrame is still 0, so the shot follows nShootPhase ticks later.
    if (m_lpSounds) m_lpSounds->Play("CannonPlantPreShoot", Pixel(x), Pixel(y), nSource);
    fFiring = 1;
  } else {
    ++nWait;
  }
  if (!lpSprPlant) return kRunParked;
  // A shot on the frame equal to the phase count leaves nFrame one past the last picture; the
  // remainder shows frame 0 instead.
  const int frames = SpriteFrames(lpSprPlant);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprPlant, nFrame % frames, 0);
  return IsOffScreen(lpSprPlant, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CCannonPlant::ReturnToLevel() {
  GiveRecordBack(*this, "CCannonPlant::~CCannonPlant:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
