#include "mechanisms/shelf_manager.h"

#include <vidrane/cmanager.h>
#include <vidrane/level.h>
#include <vidrane/lobject.h>

#include "mechanisms/shelf_owners.h"
#include "shell/globals.h"

namespace {
constexpr int kAnimatedBit = 0x10;
}

CShelfManager::CShelfManager(Level* level) : CObjectManager(level) { vx = vy = 0.0; }

CShelfManager::~CShelfManager() {
  delete m_lpKind1;
  m_lpKind1 = nullptr;
  delete m_lpKind2;
  m_lpKind2 = nullptr;
  delete m_lpKind8;
  m_lpKind8 = nullptr;
  delete m_lpKind64;
  m_lpKind64 = nullptr;
}

void CShelfManager::CreateOwners() {
  if (!m_lpKind1) m_lpKind1 = new CShelfKind1;
  if (!m_lpKind64) m_lpKind64 = new CShelfKind64;
  if (!m_lpKind2) m_lpKind2 = new CShelfKind2;
  if (!m_lpKind8) m_lpKind8 = new CShelfKind8;
}

void CShelfManager::builder() {
  if (!bo || !bo_master || !g_lpPlatformMap) return;
  Lobject& record = *bo;
  Sprite& sprite = bo_master->sprites.soper(record.sprite);
  const int word = record.param2;
  if (word & kAnimatedBit) {
    g_lpPlatformMap->write(record.x, record.y, sprite, record.frame, 0, m_lpKind64, 0);
    const int frames = (bo_spr && bo_spr->phases > 0) ? bo_spr->phases : 1;
    record.frame = static_cast<std::uint16_t>((record.frame + 1) % frames);
    ++bo_mustupdate;
    return;
  }
  CShelfOwner* owner = nullptr;
  switch (word & 0xF) {
    case 1: owner = m_lpKind1; break;
    case 0: owner = m_lpKind8; break;
    case 15: owner = m_lpKind2; break;
    default: return;
  }
  if (owner) g_lpPlatformMap->write(record.x, record.y, sprite, record.frame, 0, owner, 0);
}
