// CBoardManager: the manager of the falling boards.
#pragma once
#include "objects/object_manager.h"

class CBoardManager : public CObjectManager {
 public:
  explicit CBoardManager(Level* level) : CObjectManager(level) {}
};
