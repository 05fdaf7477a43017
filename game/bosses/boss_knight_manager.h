// CBossKnightManager: the manager of the knight boss.
#pragma once
#include "objects/object_manager.h"

class CBossKnightManager : public CObjectManager {
 public:
  explicit CBossKnightManager(Level* level) : CObjectManager(level) {}
};
