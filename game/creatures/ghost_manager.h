// CGhostManager: the manager of the ghosts.
#pragma once
#include "objects/object_manager.h"

class CGhostManager : public CObjectManager {
 public:
  explicit CGhostManager(Level* level) : CObjectManager(level) {}
};
