// NutManager: the manager of the nuts.
#pragma once
#include "objects/object_manager.h"

class NutManager : public CObjectManager {
 public:
  explicit NutManager(Level* level) : CObjectManager(level) {}
};
