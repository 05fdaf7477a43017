/*
 * Loads the bats' sprites and sounds and builds a bat from the record being offered. ScanTypes
 * must run before LoadShared, which reads the kinds it found to decide on the hanging sprites. The
 * bats get plain pointers to the sprites and to the sound table, so both must outlive them.
 */
#include "creatures/bat_manager.h"

#include "objects/level_objects.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CBatManager::CBatManager(Level* level) : CPlacedManager(level, "BatManager", "Bat1", {"Bat*"}) {
  SetZeroRecordTable("SnakeManager");
}

CBatManager::~CBatManager() { Unload(); }

int CBatManager::ScanTypes() {
  m_nTypes = 0;
  ScanLevel({"Bat1", "Bat2"});
  if (lpLevel) {
    const int bat1 = lpLevel->typenum("Bat1"), bat2 = lpLevel->typenum("Bat2");
    const Lobject* table = CTheGame::tabLevelObjects.GetData();
    for (int i = 0; table && i < static_cast<int>(CTheGame::tabLevelObjects.GetSize()); ++i) {
      const int number = (table[i].type >> 2) & 0xfff;
      // An entry numbered 0 is passed over, so it cannot match a kind whose lookup gave 0.
      if (number == 0) continue;
      if (number == bat1) m_nTypes |= 2;
      if (number == bat2) m_nTypes |= 1;
    }
  }
  return m_nCount;
}

void CBatManager::LoadShared() {
  if (m_nTypes & 1) {
    m_lpSprHang = CTheGame::LoadSprite("SprBatHang");
    m_lpSprStartFly = CTheGame::LoadSprite("SprBatStartFly");
  }
  m_lpSprDie = CTheGame::LoadSprite("SprBatDie");
  m_lpSprFly = CTheGame::LoadSprite("SprBatFly");
  m_sounds.Load("SndBatFly", "SndBatFly");
  m_sounds.Load("SndBatDie", "SndBatShaout0");
  m_sounds.Load("SndBatHang", "SndBatHang");
}

void CBatManager::Unload() {
  CPlacedManager::Unload();
  for (Sprite** sprite : {&m_lpSprFly, &m_lpSprHang, &m_lpSprDie, &m_lpSprStartFly}) {
    // Cleared after the delete, because the destructor unloads again and must not free a sprite
    // twice.
    delete *sprite;
    *sprite = nullptr;
  }
}

void CBatManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record || !m_lpSprFly) return;
  CBat* bat = BeginPlacement(m_lpSprFly);
  if (!bat) return;
  // A param of 0x0302 gives mode 2, hanging, and aux 3.
  const int mode = record->param & 0xff;
  const int aux = (record->param >> 8) & 0xf;
  bat->Init(Buildable::bo_num, record->x, record->y, mode, aux, TakeDisplayPriority(CBat::kBand), m_lpSprHang,
            m_lpSprFly, m_lpSprDie, m_lpSprStartFly, &m_sounds);
  EndPlacement();
}
