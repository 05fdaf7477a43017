// CGullManager: the manager of the gulls.
#pragma once
#include "objects/object_manager.h"

class CGullManager : public CObjectManager {
 public:
  explicit CGullManager(Level* level) : CObjectManager(level) {}
};
