// BarrelManager: the manager of the barrels.
#pragma once
#include "objects/object_manager.h"

class BarrelManager : public CObjectManager {
 public:
  explicit BarrelManager(Level* level) : CObjectManager(level) {}
};
