// CItemManager: the manager of the bombs.
#pragma once
#include "objects/object_manager.h"

class CItemManager : public CObjectManager {
 public:
  explicit CItemManager(Level* level) : CObjectManager(level) {}
};
