// CFireArmManager: the manager of the walking flame-throwers.
#pragma once
#include "objects/object_manager.h"

class CFireArmManager : public CObjectManager {
 public:
  explicit CFireArmManager(Level* level) : CObjectManager(level) {}
};
