/*
 * Prepares one block object when the level holds a matching record, and places it when the builder
 * is offered that record. Load makes the object, sprites and sound first; the builder then hands
 * them over, so they must outlive the placement, and Unload deletes the object before it frees
 * them. Without a record there is no object, and both the builder and DrawScroll pass over it.
 */
#include "objects/obelisk_manager.h"

#include "objects/obelisk.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {
// These are the positions of the sprites in the order Load adds them, so the two must change
// together.
enum { kBackground, kPiece };
}  // namespace

CObeliskManager::CObeliskManager(Level* level) : CObjectManager(level, "ObeliskManager", {"Obelisk"}) {}

CObeliskManager::~CObeliskManager() {
  delete m_lpObelisk;
  m_lpObelisk = nullptr;
}

void CObeliskManager::Load() {
  Unload();
  // One obelisk per level: a second record takes the same object.
  if (ScanLevel({"Obelisk"}) == 0) return;
  AddSprite("SprScrollBackground");
  AddSprite("SprScrollPiece");
  m_sounds.Load("Explosion", "ObeliskExplosion");
  m_lpObelisk = new CObelisk(lpLevel);
  m_lpObelisk->Init();
}

void CObeliskManager::Unload() {
  delete m_lpObelisk;
  m_lpObelisk = nullptr;
  FreeSprites();
  m_sounds.ReleaseAll();
}

void CObeliskManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  // An obelisk record first offered inside the view is placed too: it is offered once only.
  if (m_lpObelisk && (IsInBuildBand(Buildable::bo_spr, record->x, record->y, 0, 270.0, 150.0, 10.0, 10.0) ||
                      !IsOffScreen(Buildable::bo_spr, record->x, record->y, 10.0, 10.0)))
    m_lpObelisk->Init(Buildable::bo_num, record->x, record->y, CObelisk::kDisplayPriority, Buildable::bo_spr,
                      SpriteAt(kBackground), SpriteAt(kPiece), &m_sounds);
  // Cleared whether or not the object was placed.
  record->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}

void CObeliskManager::DrawScroll(Screen* screen) {
  if (m_lpObelisk) m_lpObelisk->DrawScroll(screen);
}
