// KeyManager: the manager of the keys.
#pragma once
#include "objects/object_manager.h"

class KeyManager : public CObjectManager {
 public:
  explicit KeyManager(Level* level) : CObjectManager(level) {}
};
