/*
 * Places one wheel for the record being built.
 */
#include "mechanisms/wheel_manager.h"

CWheelManager::CWheelManager(Level* level) : CPlacedManager(level, "WheelManager", "Wheel", {"Wheel*"}) {}

void CWheelManager::builder() {
  CWheel* wheel = BeginPlacement(nullptr);  // built wherever the level offers it
  if (!wheel) return;
  const Lobject& record = *Buildable::bo;
  // The record's frame field serves as the turning direction, not as a starting frame.
  wheel->Init(Buildable::bo_num, record.frame, record.x, record.y, TakeDisplayPriority(CWheel::kBand));
  EndPlacement();
}
