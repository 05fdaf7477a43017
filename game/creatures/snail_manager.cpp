/*
 * Loads the snail's sprites and sounds into the shared creature manager.
 */
#include "creatures/snail_manager.h"

namespace {
// The order follows CSnail::Slot, left before right in each pair, since ChooseSprite adds 0 or 1
// to the slot number. A new state needs its pair here and in the enum.
constexpr const char* kSnailSpriteKeys[CSnail::kSlots] = {
    "sprSnailGoL",    "sprSnailGoR",     "sprSnailDieL",    "sprSnailDieR",  "sprSnailDrownL",
    "sprSnailDrownR", "sprSnailAttackL", "sprSnailAttackR", "sprSnailStunL", "sprSnailStunR"};
}  // namespace

CSnailManager::CSnailManager(Level* level) : CCreatureManager(level, "SnailManager", "Snail", {"Snail*"}) {}

void CSnailManager::LoadShared() {
  for (const char* key : kSnailSpriteKeys) AddSprite(key);
  m_sounds.Load("SnailSndTup", "SndSnailCreeping");
  m_sounds.Load("SnailSndAtak", "SndSnailTongAttack");
  m_sounds.Load("SnailSndStun", "SndSnailStun");
  m_sounds.Load("SnailSndKilled", "SndSnailDie");
  m_sounds.Load("SnailSndGround", "SndSnailGround");
  m_sounds.Load("SnailSndDrown", "SndSnailDrowning");
}
