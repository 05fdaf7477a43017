// CCannonManager: the manager of the cannons.
#pragma once
#include "objects/object_manager.h"

class CCannonManager : public CObjectManager {
 public:
  explicit CCannonManager(Level* level) : CObjectManager(level) {}
};
