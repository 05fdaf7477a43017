// CBatManager: the manager of the bats.
#pragma once
#include "objects/object_manager.h"

class CBatManager : public CObjectManager {
 public:
  explicit CBatManager(Level* level) : CObjectManager(level) {}
};
