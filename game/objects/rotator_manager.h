// CRotatorManager: the manager of the rotators.
#pragma once
#include "objects/object_manager.h"

class CRotatorManager : public CObjectManager {
 public:
  explicit CRotatorManager(Level* level) : CObjectManager(level) {}
};
