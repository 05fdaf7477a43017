/*
 * Turns the record being built into a placed rope, with BeginPlacement supplying the instance and
 * EndPlacement closing the step.
 */
#include "mechanisms/rope_manager.h"

CRopeManager::CRopeManager(Level* level) : CPlacedManager(level, "RopeManager", "Lina", {"lina"}) {}

void CRopeManager::builder() {
  // Both pointers are dereferenced below, so they are checked before a placement is begun.
  if (!Buildable::bo || !Buildable::bo_master) return;
  CRope* rope = BeginPlacement(nullptr);  // built wherever the level offers it
  if (!rope) return;
  const Lobject& record = *Buildable::bo;
  rope->Init(Buildable::bo_num, record.x, record.y, TakeDisplayPriority(CRope::kBand),
             &Buildable::bo_master->sprites.soper(record.sprite), record.frame);
  EndPlacement();
}
