// CRopeManager: the manager of the fixed ropes ("Lina" records, registered as "lina"): one
// CRope per record of the level, placed whenever the level builds the record.
#pragma once
#include "base/placed_manager.h"
#include "mechanisms/rope.h"

class CRopeManager : public CPlacedManager<CRope> {
 public:
  explicit CRopeManager(Level* level);
  void builder() override;
};
