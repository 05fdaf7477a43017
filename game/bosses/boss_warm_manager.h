// CBossWarmManager: the manager of the worm boss.
#pragma once
#include "objects/object_manager.h"

class CBossWarmManager : public CObjectManager {
 public:
  explicit CBossWarmManager(Level* level) : CObjectManager(level) {}
};
