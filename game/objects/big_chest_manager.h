// CBigChestManager: the manager of the big chests.
#pragma once
#include "objects/object_manager.h"

class CBigChestManager : public CObjectManager {
 public:
  explicit CBigChestManager(Level* level) : CObjectManager(level) {}
};
