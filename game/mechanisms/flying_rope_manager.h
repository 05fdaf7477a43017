// CFlyingRopeManager: the manager of the flying ropes ("FlyingRope" records, registered as
// "FlyingRope*"): one rope per record, placed in a build band that reaches far above and
// below the view; the ropes share its segment sprite, loaded for a level that has ropes.
#pragma once
#include "base/placed_manager.h"
#include "mechanisms/flying_rope.h"

class CFlyingRopeManager : public CPlacedManager<CFlyingRope> {
 public:
  explicit CFlyingRopeManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
