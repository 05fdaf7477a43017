// CHedgeHogManager: the manager of the hedgehogs.
#pragma once
#include "objects/object_manager.h"

class CHedgeHogManager : public CObjectManager {
 public:
  explicit CHedgeHogManager(Level* level) : CObjectManager(level) {}
};
