#include "objects/key_manager.h"

#include "base/restart_copy.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

KeyManager::KeyManager(Level* level) : CPlacedManager(level, "KeyManager", "Key", {"Key*"}) {}

void KeyManager::Init() {
  CPlacedManager::Init();
  if (!m_keySounds.Exists("KeySndGround")) m_keySounds.Load("KeySndGround", "SndKeyGround");
}

void KeyManager::builder() {
  CKey* key = BeginPlacement(nullptr);
  if (!key) return;
  Lobject& record = *Buildable::bo;
  key->SetUp(Buildable::bo_num, record.x, record.y, TakeDisplayPriority(kBand), Buildable::bo_spr, &m_keySounds, 1);
  // Placed for the rest of the visit: a restart does not build it a second time.
  SetRestartActive(Buildable::bo_num, false);
  record.type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
