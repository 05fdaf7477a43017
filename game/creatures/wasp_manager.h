// CWaspManager: the manager of the wasps.
#pragma once
#include "objects/object_manager.h"

class CWaspManager : public CObjectManager {
 public:
  explicit CWaspManager(Level* level) : CObjectManager(level) {}
};
