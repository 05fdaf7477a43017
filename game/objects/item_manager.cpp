/*
 * Places bombs in two ways: the level offers a record to the first builder, which waits until it
 * is within the build band, or a gull calls the second one with a position and a velocity. Both
 * get their instance through BombOf and share the sprites and the sound from Init, so Init must
 * run before either.
 */
#include "objects/item_manager.h"

#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CItemManager::CItemManager(Level* level) : CPlacedManager(level, "ItemManager", "Bomb", {"Bomb"}) {}

CItemManager::~CItemManager() {
  delete m_lpBomb;
  delete m_lpExplosion;
}

void CItemManager::Init() {
  CPlacedManager::Init();
  if (!m_lpBomb) m_lpBomb = CTheGame::LoadSprite("SprBomb");
  if (!m_lpExplosion) m_lpExplosion = CTheGame::LoadSprite("SprBombExplode");
  if (!m_bombSounds.Exists("BombSndExploded")) m_bombSounds.Load("BombSndExploded", "SndBombExplode");
}

CBomb* CItemManager::BombOf(int number, const Lobject& record) {
  // Bits 12 to 15 pick the item: a param of 0x1005 gives 1, a bomb, while 0x2005 gives 2 and so
  // null.
  if (((record.param >> 12) & 0xf) != kBombItem) return nullptr;
  CBomb* bomb = Instance(BuildIndex(number));
  // The same bomb entered twice would run twice a tick.
  if (bomb && bomb->InPlay()) {
    Fault("!bomb->InPlay()", "CItemManager: the bomb of record %d is in play already", number);
    return nullptr;
  }
  return bomb;
}

void CItemManager::builder() {
  if (!Buildable::bo || !m_lpBomb) return;
  Lobject& record = *Buildable::bo;
  // A record outside the band returns before EndPlacement; past this test EndPlacement is reached
  // even when BombOf gives null.
  if (!CTheGame::IsInBuildBand(m_lpBomb, record.x, record.y, 0, 270.0, 150.0, 10.0, 10.0)) return;
  if (CBomb* bomb = BombOf(Buildable::bo_num, record))
    bomb->Init(Buildable::bo_num, record.x, record.y, TakeDisplayPriority(kBand), m_lpBomb, m_lpExplosion,
               &m_bombSounds);
  else
    TakeDisplayPriority(kBand);
  EndPlacement();
}

void CItemManager::builder(int number, int px, int py, double pvx, double pvy, int armed) {
  if (number <= 0) {
    Fault("numer>0", "CItemManager::builder(INT numer):  uwaga zerowy element w tablicy ItemManager");
    return;
  }
  const Lobject* record = Record(number, "CItemManager::builder");
  if (!record) return;
  CBomb* bomb = BombOf(number, *record);
  if (!bomb) return;
  bomb->Init(number, px, py, pvx, pvy, armed, TakeDisplayPriority(kBand), m_lpBomb, m_lpExplosion, &m_bombSounds);
}
