/*
 * Hands each chest record to its own CChest and owns the two sprites that all chests share. Init
 * must have loaded them before builder passes them on.
 */
#include "objects/chest_manager.h"

CChestManager::CChestManager(Level* level) : CPlacedManager(level, "ChestManager", "Chest", {"Chest*"}) {}

CChestManager::~CChestManager() {
  delete m_lpSprEmpty;
  delete m_lpSprFull;
  m_lpSprEmpty = m_lpSprFull = nullptr;
}

void CChestManager::Init() {
  CObjectManager::Init();
  if (!m_lpSprEmpty) m_lpSprEmpty = CTheGame::LoadSprite("sprChestEmpty");
  if (!m_lpSprFull) m_lpSprFull = CTheGame::LoadSprite("sprChestFull");
}

void CChestManager::builder() {
  if (!Buildable::bo) return;
  CChest* chest = Instance(IndexOf(Buildable::bo_num));
  if (!chest) {
    Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "%s: record %d has no instance of this kind: not built", Name(),
          Buildable::bo_num);
    return;
  }
  chest->Init(TakeDisplayPriority(70000), m_lpSprEmpty, m_lpSprFull);
  // The record is switched off while its chest is placed; CChest::ReturnToLevel switches it on
  // again. A record without an instance returns earlier and stays active.
  Buildable::bo->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
