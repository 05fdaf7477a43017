// CFlyTseTseManager: the manager of the flies.
#pragma once
#include "objects/object_manager.h"

class CFlyTseTseManager : public CObjectManager {
 public:
  explicit CFlyTseTseManager(Level* level) : CObjectManager(level) {}
};
