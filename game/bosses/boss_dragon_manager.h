// CBossDragonManager: the manager of the dragon boss.
#pragma once
#include "objects/object_manager.h"

class CBossDragonManager : public CObjectManager {
 public:
  explicit CBossDragonManager(Level* level) : CObjectManager(level) {}
};
