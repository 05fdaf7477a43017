/*
 * Runs one chest from closed through opening to open, then lets its contents out. Init copies the
 * ring of linked records into a list ended by 0; Kill only starts the animation, and Run finishes
 * it, releases the listed objects and parks the chest when it is off screen. m_nNext is the place
 * in the list that the release has got to, and m_fHolding tells that a released object must die
 * before the next one may follow.
 */
#include "objects/chest.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sprite_frames.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CChest::CChest(Level* level) : m_aContents(static_cast<DWORD>(kListSize)) {
  lpLevel = level;
  nKindFlags = kKindAttacked;
  MyShadowSize = nShadowPhase = 0;
  for (int i = 0; i < kListSize; ++i) m_aContents[i] = 0;
}

CChest::~CChest() { m_lpSprite = nullptr; }

void CChest::Init() {
  if (g_lpIniStwory) MyShadowSize = StworyShadowSize(*g_lpIniStwory, "Chest.Shadow", 50);
}

void CChest::Init(int displayPriority, Sprite* emptySprite, Sprite* fullSprite) {
  const Lobject* record = Buildable::bo;
  if (!record) return;
  idWLevelu = Buildable::bo_num;
  x = record->x;
  y = record->y;
  // This holds the status bit itself, 0 or 0x1000, not 0 or 1, because ReturnToLevel ORs it
  // straight back into the record.
  m_nOpened = record->status & kOpenedBit;
  m_fFull = record->link != 0 ? 1 : 0;
  m_fOpening = 0;
  m_nContents = m_nNext = m_fHolding = 0;
  m_nDisplayPriority = displayPriority;
  m_lpSprite = m_fFull ? fullSprite : emptySprite;
  if (!m_nOpened) {
    m_nFrame = 0;
    if (m_fFull) FillContents(idWLevelu);
  } else {
    // A chest opened earlier shows the last phase and skips FillContents, so its count stays 0 and
    // nothing is released twice.
    m_nFrame = m_lpSprite && m_lpSprite->phases > 0 ? m_lpSprite->phases - 1 : 0;
  }
  if (m_lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprite, m_nFrame, this, 0);
}

// Follows the links from the chest's record until they come back to it: chest 10 linked to 11, 11
// to 12 and 12 to 10 gives the list 11, 12, 0. Buildable::bo must still be the chest's record, as
// its link starts the walk.
void CChest::FillContents(int chestNumber) {
  Level* level = Buildable::bo_master ? Buildable::bo_master : (lpLevel ? lpLevel : g_lpLevel);
  if (!level) return;
  int n = Buildable::bo->link;
  // A ring longer than the list holds, or one that leaves the level, is cut where it stops
  // fitting: the contents met so far stay in the chest.
  while (n != chestNumber) {
    if (n <= 0 || n >= level->size) {
      CObjectManager::Fault("(obj_num>0)&&(obj_num<size)",
                            "CChest: the contents of the chest (x=%d,y=%d) link to record %d, outside the level",
                            Pixel(x), Pixel(y), n);
      break;
    }
    // Stopping at 49 entries keeps a slot for the closing 0, and also ends a ring that never
    // returns to the chest.
    if (m_nContents >= kListSize - 1) {
      CObjectManager::Fault("(DWORD)(nPos-m_nFirst)<m_dwSize",
                            "CChest: the chest (x=%d,y=%d) holds more than %d contents: the rest stay out",
                            Pixel(x), Pixel(y), kListSize - 1);
      break;
    }
    m_aContents[m_nContents++] = n;
    n = level->objects[n].link;
  }
  m_aContents[m_nContents] = 0;
}

int CChest::Run(Cmanager*, Cmanager* actors) {
  if (!m_lpSprite) return kRunParked;
  const int frames = SpriteFrames(m_lpSprite);
  // With 5 frames, four Runs show 1 to 4 and the fifth reaches 5, so the chest counts as open and
  // the frame is set back to 4.
  if (m_fOpening && ++m_nFrame >= frames) {
    m_fOpening = 0;
    m_nOpened = kOpenedBit;
    m_nFrame = frames - 1;
  }
  WpiszSieDoDisplay(m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, m_nFrame, 0);
  // Until the animation ends the chest stays in the actor map; once open it is no longer written
  // there and contents may come out.
  if (!m_nOpened) {
    if (actors) actors->write(Pixel(x), Pixel(y), *m_lpSprite, m_nFrame, 0, this, 0);
  } else {
    if (!m_fHolding && m_nNext < m_nContents) {
      const int used = PopOutListed(&m_fHolding, m_aContents, m_nNext, kListSize, m_nContents > 1 ? 1 : 0);
      // When an object is being held the index stops on it instead of passing it, so the death
      // test below looks at that same entry: with used 1 and m_fHolding 1 it moves by 0.
      m_nNext += used - (m_fHolding ? 1 : 0);
    }
    if (m_nNext < m_nContents && IsListedObjectDead(m_aContents, m_nNext)) {
      m_fHolding = 0;
      ++m_nNext;
    }
  }
  if (!IsOffScreen(m_lpSprite, x, y, 270.0, 150.0)) return 0;
  // The list is read up to its 0 and matched by record number against the run list, so contents
  // already released are asked to park along with their chest.
  for (int p = 0; p < kListSize && m_aContents[p] != 0; ++p)
    for (int i = 0; i < nIloscRun; ++i)
      if (tabRun[i].lpObject && tabRun[i].lpObject->GetLevelId() == m_aContents[p]) tabRun[i].lpObject->RequestPark();
  return kRunParked;
}

int CChest::Kill(double) {
  // The frame is not reset, so further blows during the opening do not restart it.
  m_fOpening = 1;
  return 1;
}

void CChest::ReturnToLevel() {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu <= 0 || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CChest::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  Lobject& record = (*level)[idWLevelu];
  record.status = static_cast<std::uint16_t>(record.status | m_nOpened);
  record.type |= Lobject::type_active;
  level->update(idWLevelu);
}
