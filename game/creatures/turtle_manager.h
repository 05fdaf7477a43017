// CTurtleManager: the manager of the turtles.
#pragma once
#include "objects/object_manager.h"

class CTurtleManager : public CObjectManager {
 public:
  explicit CTurtleManager(Level* level) : CObjectManager(level) {}
};
