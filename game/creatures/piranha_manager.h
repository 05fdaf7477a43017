// CPiranhaManager: the manager of the piranhas.
#pragma once
#include "objects/object_manager.h"

class CPiranhaManager : public CObjectManager {
 public:
  explicit CPiranhaManager(Level* level) : CObjectManager(level) {}
};
