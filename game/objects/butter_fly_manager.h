// ButterFlyManager: the manager of the butterflies.
#pragma once
#include "objects/object_manager.h"

class ButterFlyManager : public CObjectManager {
 public:
  explicit ButterFlyManager(Level* level) : CObjectManager(level) {}
};
