// CChestManager: the manager of the chests.
#pragma once
#include "objects/object_manager.h"

class CChestManager : public CObjectManager {
 public:
  explicit CChestManager(Level* level) : CObjectManager(level) {}
};
