// CBeeHiveManager: the manager of the bee hives.
#pragma once
#include "objects/object_manager.h"

class CBeeHiveManager : public CObjectManager {
 public:
  explicit CBeeHiveManager(Level* level) : CObjectManager(level) {}
};
