#include "creatures/bat_manager.h"

#include "objects/level_objects.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CBatManager::CBatManager(Level* level) : CObjectManager(level, "BatManager", {"Bat*"}) {}

CBatManager::~CBatManager() { Unload(); }

CBat* CBatManager::Instance(int n) const {
  return n >= 0 && n < static_cast<int>(m_aInstances.GetSize()) ? m_aInstances.m_lpData[n] : nullptr;
}

void CBatManager::DeleteInstances() {
  for (int n = 0; n < static_cast<int>(m_aInstances.GetSize()); ++n) {
    delete m_aInstances.m_lpData[n];
    m_aInstances.m_lpData[n] = nullptr;
  }
  m_aInstances.Destruct();
}

void CBatManager::Load() {
  m_nTypes = 0;
  ScanLevel({"Bat1", "Bat2"});
  if (lpLevel) {
    const int bat1 = lpLevel->typenum("Bat1"), bat2 = lpLevel->typenum("Bat2");
    const Lobject* table = CTheGame::tabLevelObjects.GetData();
    for (int i = 0; table && i < static_cast<int>(CTheGame::tabLevelObjects.GetSize()); ++i) {
      const int number = (table[i].type >> 2) & 0xfff;
      if (number == 0) continue;
      if (number == bat1) m_nTypes |= 2;
      if (number == bat2) m_nTypes |= 1;
    }
  }
  m_aInstances.Destruct();
  if (m_nCount == 0) return;
  m_aInstances.Construct(static_cast<DWORD>(m_nCount));
  if (!m_aInstances.GetData()) {
    m_nCount = 0;
    return;
  }
  if (m_nTypes & 1) {
    m_lpSprHang = CTheGame::LoadSprite("SprBatHang");
    m_lpSprStartFly = CTheGame::LoadSprite("SprBatStartFly");
  }
  m_lpSprDie = CTheGame::LoadSprite("SprBatDie");
  m_lpSprFly = CTheGame::LoadSprite("SprBatFly");
  m_sounds.Load("SndBatFly", "SndBatFly");
  m_sounds.Load("SndBatDie", "SndBatShaout0");
  m_sounds.Load("SndBatHang", "SndBatHang");
  for (int n = 0; n < m_nCount; ++n) {
    m_aInstances[n] = new CBat(lpLevel);
    m_aInstances[n]->Init();
  }
}

void CBatManager::Unload() {
  DeleteInstances();
  for (Sprite** sprite : {&m_lpSprFly, &m_lpSprHang, &m_lpSprDie, &m_lpSprStartFly}) {
    delete *sprite;
    *sprite = nullptr;
  }
  m_sounds.ReleaseAll();
}

void CBatManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record || !m_lpSprFly) return;
  if (!CTheGame::IsInBuildBand(m_lpSprFly, record->x, record->y, 0, 270.0, 150.0, 10.0, 10.0)) return;
  const int mode = record->param & 0xff;
  const int aux = (record->param >> 8) & 0xf;
  CBat* bat = Instance(BuildIndex(Buildable::bo_num));
  if (!bat) return;
  bat->Init(Buildable::bo_num, record->x, record->y, mode, aux, TakeDisplayPriority(CBat::kBand), m_lpSprHang,
            m_lpSprFly, m_lpSprDie, m_lpSprStartFly, &m_sounds);
  Buildable::bo_setactive(0);
}
