// CBossRockPileManager: the manager of the rock-pile boss and its stalactites.
#pragma once
#include "objects/object_manager.h"

class CBossRockPileManager : public CObjectManager {
 public:
  explicit CBossRockPileManager(Level* level) : CObjectManager(level) {}
};
