/*
 * Writes shelf records straight into the platform map under shared owner objects, without creating
 * anything per shelf. builder lets OwnerFor choose the owner from the record and, for animated
 * shelves, stores the next frame in the record itself. CreateOwners must have run first, since
 * until then OwnerFor yields null and nothing is written.
 */
#include "mechanisms/shelf_manager.h"

#include "base/globals.h"
#include "base/shelf_owners.h"
#include "base/sprite_frames.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace {
constexpr int kAnimated = 0x10;
}  // namespace

CShelfManager::CShelfManager(Level* level) : CObjectManager(level, "ShelfManager", {"shelf*"}) { vx = vy = 0.0; }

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

// Existing owners are kept, so a repeated call neither leaks them nor changes their addresses.
void CShelfManager::CreateOwners() {
  if (!m_lpKind1) m_lpKind1 = new CShelfKind1;
  if (!m_lpKind64) m_lpKind64 = new CShelfKind64;
  if (!m_lpKind2) m_lpKind2 = new CShelfKind2;
  if (!m_lpKind8) m_lpKind8 = new CShelfKind8;
}

// The animated bit wins over the nibble: 0x1F selects kind 64, 0x0F kind 2, and 0x05 no owner.
CTheGame* CShelfManager::OwnerFor(int param2) const {
  if (param2 & kAnimated) return m_lpKind64;
  switch (param2 & 0xf) {
    case 1: return m_lpKind1;
    case 0: return m_lpKind8;
    case 15: return m_lpKind2;
    default: return nullptr;
  }
}

void CShelfManager::builder() {
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master;
  if (!record || !level) return;
  CTheGame* owner = OwnerFor(record->param2);
  if (!owner) return;
  Sprite& sprite = level->sprites.soper(record->sprite);
  if (g_lpPlatformMap) g_lpPlatformMap->write(record->x, record->y, sprite, record->frame, 0, owner, 0);
  // The step comes after the write, so the current frame is used first; with 4 frames, 3 is
  // followed by 0. The record has changed, hence the update count.
  if (record->param2 & kAnimated) {
    const int frames = SpriteFrames(Buildable::bo_spr);
    record->frame = static_cast<std::uint16_t>((record->frame + 1) % frames);
    ++Buildable::bo_mustupdate;
  }
}
