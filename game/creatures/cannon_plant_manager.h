// CCannonPlantManager: the manager of the cannon plants.
#pragma once
#include "objects/object_manager.h"

class CCannonPlantManager : public CObjectManager {
 public:
  explicit CCannonPlantManager(Level* level) : CObjectManager(level) {}
};
