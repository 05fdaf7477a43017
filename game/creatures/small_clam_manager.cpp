/*
 * Supplies the clam's sprites and sounds to the shared creature manager and starts building from
 * the clam's own record band.
 */
#include "creatures/small_clam_manager.h"

namespace {
// The order is a contract: CSmallClam picks sprites by index, with left on even slots and right on
// odd ones, such as 4 and 5 for the attack. Moving a key changes which state shows it.
constexpr const char* kSmallClamSpriteKeys[CSmallClam::kSlots] = {
    "sprSmallClamLeft",      "sprSmallClamRight",      "sprSmallClamWatchLeft", "sprSmallClamWatchRight",
    "sprSmallClamAttackLeft", "sprSmallClamAttackRight", "sprSmallClamDieLeft",   "sprSmallClamDieRight",
    "sprSmallClamDrawnLeft",  "sprSmallClamDrawnRight",  "sprSmallClamStunLeft",  "sprSmallClamStunRight"};
}  // namespace

CSmallClamManager::CSmallClamManager(Level* level)
    : CCreatureManager(level, "SmallClamManager", "SmallClam", {"SmallClam*"}) {}

void CSmallClamManager::LoadShared() {
  for (const char* key : kSmallClamSpriteKeys) AddSprite(key);
  m_sounds.Load("SmallClamSndTup", "SndSmallClamTup0");
  m_sounds.Load("SmallClamSndNiuch", "SndSmallClamWatch");
  m_sounds.Load("SmallClamSndAtak", "SndSmallClamAtak");
  m_sounds.Load("SmallClamSndKilled", "SndSmallClamDie");
  m_sounds.Load("SmallClamSndGround", "SndSmallClamGround");
}

void CSmallClamManager::builder() { BuildCreature(CSmallClam::kBand, 0, 1); }
