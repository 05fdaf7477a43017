// CWheelManager: the manager of the wheels.
#pragma once
#include "objects/object_manager.h"

class CWheelManager : public CObjectManager {
 public:
  explicit CWheelManager(Level* level) : CObjectManager(level) {}
};
