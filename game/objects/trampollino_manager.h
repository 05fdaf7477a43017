// CTrampollinoManager: the manager of the trampolines.
#pragma once
#include "objects/object_manager.h"

class CTrampollinoManager : public CObjectManager {
 public:
  explicit CTrampollinoManager(Level* level) : CObjectManager(level) {}
};
