// CWheelManager: the manager of the wheels ("Wheel" records, registered as "Wheel*"): one
// wheel per record, placed whenever the level builds the record.
#pragma once
#include "base/placed_manager.h"
#include "mechanisms/wheel.h"

class CWheelManager : public CPlacedManager<CWheel> {
 public:
  explicit CWheelManager(Level* level);
  void builder() override;
};
