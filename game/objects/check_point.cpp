/*
 * Runs one checkpoint through three states: down, rising and up. While it is down, Run writes it
 * into the platform map, which is how the hero comes to stand on it and Reach gets called; Reach
 * starts the rising animation and Run finishes it. Init and ReturnToLevel carry the reached state
 * from and to the level record, so it outlives the parked object.
 */
#include "objects/check_point.h"

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

enum { kRestDown, kRisingUp, kRestUp };

}  // namespace

CCheckPoint::CCheckPoint(Level* level) {
  lpLevel = level;
  nKindFlags = kKindCheckPoint;
  m_nSource = ObjectSound::TakeSource();
}

// The sound source taken in the constructor is given back here, one per post. The sprites are only
// borrowed from the manager and must not be deleted.
CCheckPoint::~CCheckPoint() {
  m_lpSounds = nullptr;
  m_lpSprite = nullptr;
  [[maybe_unused]] const int released = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(released != 0, "0", "CCheckPoint::~CCheckPoint:   BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ",
                qelMsgAssertionFailed);
}

void CCheckPoint::Init(int recordNumber, double px, double py, int displayPriority, Sprite* const* sprites,
                       CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  vx = vy = 0.0;
  MyShadowSize = nShadowPhase = 0;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  const bool known = level && recordNumber > 0 && recordNumber < level->size;
  // The record is read only when its number lies inside the level; otherwise the post starts as
  // not reached.
  m_fReached = known && ((*level)[recordNumber].status & kReachedBit) ? 1 : 0;
  m_fRising = 0;
  nKindFlags = kKindCheckPoint;
  m_nDisplayPriority = displayPriority;
  for (int i = 0; i < 3; ++i) m_apSprites[i] = sprites[i];
  m_lpSounds = sounds;
  SetSprite(1);
  if (m_lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprite, m_nFrame, this, 0);
}

void CCheckPoint::SetSprite(int resetFrame) {
  if (resetFrame) m_nFrame = 0;
  // Reached wins over rising, so the flags must be set before this call for the right sprite to be
  // picked.
  m_lpSprite = m_apSprites[m_fReached ? kRestUp : m_fRising ? kRisingUp : kRestDown];
}

void CCheckPoint::Reach() {
  // Contact repeats every tick, so without this test the sound and the animation would restart
  // each time.
  if (m_fRising || m_fReached) return;
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (m_lpSounds) m_lpSounds->Play("CheckPointSndReach", Pixel(x), Pixel(y), m_nSource);
  m_fRising = 1;
  SetSprite(1);
}

void CCheckPoint::Draw() {
  if (m_lpSprite) WpiszSieDoDisplay(m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, m_nFrame, 0);
}

int CCheckPoint::Run(Cmanager* platforms, Cmanager*) {
  if (!m_lpSprite) return kRunParked;
  const int frames = SpriteFrames(m_lpSprite);
  // Reach leaves the frame at 0 and this steps it first, so with 4 frames a rising post shows 1,
  // 2, 3 and wraps to 0 on the fourth Run, which marks it reached.
  if (++m_nFrame >= frames) m_nFrame = 0;
  if (!m_fReached) {
    if (!m_fRising) {
      if (platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprite, m_nFrame, 0, this, 0);
    } else if (m_nFrame == 0) {
      // The rising animation has played once.
      m_fReached = 1;
      m_fRising = 0;
      SetSprite(1);
    }
  }
  Draw();
  return IsOffScreen(m_lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CCheckPoint::ReturnToLevel() {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu <= 0 || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CCheckPoint::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  Lobject& record = (*level)[idWLevelu];
  record.type |= Lobject::type_active;
  // Only a finished rise is saved: a post given back halfway up starts down again at its next
  // Init.
  if (m_fReached) record.status |= kReachedBit;
  level->update(idWLevelu);
  // With no sprite, any later Run returns kRunParked at once and draws nothing.
  m_lpSprite = nullptr;
}
