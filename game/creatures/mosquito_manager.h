// CMosquitoManager: the manager of the mosquitoes.
#pragma once
#include "objects/object_manager.h"

class CMosquitoManager : public CObjectManager {
 public:
  explicit CMosquitoManager(Level* level) : CObjectManager(level) {}
};
