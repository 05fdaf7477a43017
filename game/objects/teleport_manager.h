// CTeleportManager: the manager of the teleports.
#pragma once
#include "objects/object_manager.h"

class CTeleportManager : public CObjectManager {
 public:
  explicit CTeleportManager(Level* level) : CObjectManager(level) {}
};
