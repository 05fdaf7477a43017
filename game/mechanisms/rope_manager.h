// CRopeManager: the manager of the ropes.
#pragma once
#include "objects/object_manager.h"

class CRopeManager : public CObjectManager {
 public:
  explicit CRopeManager(Level* level) : CObjectManager(level) {}
};
