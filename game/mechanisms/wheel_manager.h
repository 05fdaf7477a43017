// CWheelManager: the manager of the wheels ("Wheel" records, registered as "Wheel*"): one
// wheel per record, placed whenever the level builds the record.
#pragma once
#include "mechanisms/wheel.h"
#include "objects/placed_manager.h"

class CWheelManager : public CPlacedManager<CWheel> {
 public:
  explicit CWheelManager(Level* level);
  void builder() override;
};
