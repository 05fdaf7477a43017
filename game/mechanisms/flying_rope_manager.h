// CFlyingRopeManager: the manager of the flying ropes.
#pragma once
#include "objects/object_manager.h"

class CFlyingRopeManager : public CObjectManager {
 public:
  explicit CFlyingRopeManager(Level* level) : CObjectManager(level) {}
};
