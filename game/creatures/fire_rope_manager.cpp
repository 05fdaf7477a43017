/*
 * Loads the rope flames' two sprites and their sound, and places a flame for a record whose rope
 * piece lies in the build band around the view.
 */
#include "creatures/fire_rope_manager.h"

CFireRopeManager::CFireRopeManager(Level* level)
    : CPlacedManager(level, "FireRopeManager", "FireRope", {"FireRope*"}) {
  SetZeroRecordTable("SnakeManager");
}

void CFireRopeManager::LoadShared() {
  AddSprite("SprRopeFire");
  AddSprite("SprFireForRope");
  m_sounds.Load("FireRopeSnd", "SndFireRope");
}

void CFireRopeManager::builder() {
  Lobject* record = Buildable::bo;
  Sprite* rope = RopeSprite();
  if (!record || !rope) return;
  if (!IsInBuildBand(rope, record->x, record->y, 0, kBandOuter, kBandOuter, 0.0, 0.0)) return;
  CFireRope* flame = Instance(BuildIndex(Buildable::bo_num));
  if (!flame) return;
  // Bits 8 to 11 of param hold the speed: 0x300 gives 3, one pixel a tick.
  flame->Init(Buildable::bo_num, record->x, record->y, (record->param >> 8) & 0xf, TakeDisplayPriority(CFireRope::kBand),
              rope, FlameSprite(), &m_sounds);
  EndPlacement();
}
