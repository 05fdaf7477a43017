/*
 * Loads the sprites and sounds the cannons share and builds a cannon from the current record.
 */
#include "mechanisms/cannon_manager.h"

namespace {
// Must keep the order of CCannon::SpriteSlot: LoadShared adds the sprites in this order and
// builder hands them on by index.
constexpr const char* kSpriteKeys[CCannon::kSprites] = {"sprCannonBack", "sprCannonFront", "sprCannonFire",
                                                        "sprCannonSparks"};
// A cannon draws at four priorities, so each placement takes four.
constexpr int kPrioritiesEach = 4;
}  // namespace

CCannonManager::CCannonManager(Level* level) : CPlacedManager(level, "CannonManager", "Cannon", {"Cannon*"}) {}

void CCannonManager::LoadShared() {
  for (const char* key : kSpriteKeys) AddSprite(key);
  // The first names must match the labels that cannon.cpp plays.
  m_sounds.Load("CannonSndShoot", "sndCannonShoot");
  m_sounds.Load("CannonSndSparks", "sndCannonSparks");
  m_sounds.Load("CannonSndPush", "sndCannonPush");
}

void CCannonManager::builder() {
  if (!Buildable::bo || !Buildable::bo_master || SpriteCount() < CCannon::kSprites) return;
  CCannon* cannon = BeginPlacement(&Buildable::bo_master->sprites.soper(Buildable::bo->sprite));
  if (!cannon) return;
  Sprite* sprites[CCannon::kSprites];
  for (int i = 0; i < CCannon::kSprites; ++i) sprites[i] = SpriteAt(i);
  // SetUp copies the sprite pointers, so the local array may go; the sounds stay the manager's,
  // and the cannon keeps a pointer to them.
  cannon->SetUp(TakeDisplayPriority(CCannon::kBand, kPrioritiesEach), sprites, &m_sounds);
  EndPlacement();
}
