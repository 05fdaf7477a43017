// CHoleManager: the manager of the holes.
#pragma once
#include "objects/object_manager.h"

class CHoleManager : public CObjectManager {
 public:
  explicit CHoleManager(Level* level) : CObjectManager(level) {}
};
