// CBeeSwarmManager: the manager of the bee swarms (built by their hives).
#pragma once
#include "objects/object_manager.h"

class CBeeSwarmManager : public CObjectManager {
 public:
  explicit CBeeSwarmManager(Level* level) : CObjectManager(level) {}
};
