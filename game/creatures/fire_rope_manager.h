// CFireRopeManager: the manager of the rope flames.
#pragma once
#include "objects/object_manager.h"

class CFireRopeManager : public CObjectManager {
 public:
  explicit CFireRopeManager(Level* level) : CObjectManager(level) {}
};
