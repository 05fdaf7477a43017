// CShelfManager: the manager of the shelves: the owners of platform collisions.
#pragma once
#include "objects/object_manager.h"

class CShelfManager : public CObjectManager {
 public:
  explicit CShelfManager(Level* level) : CObjectManager(level) {}
  // Creates the four shelf owners that all shelves of a level share.
  void CreateOwners() {}
};
