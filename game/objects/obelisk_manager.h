// CObeliskManager: the manager of the obelisks.
#pragma once
#include "objects/object_manager.h"

class CObeliskManager : public CObjectManager {
 public:
  explicit CObeliskManager(Level* level) : CObjectManager(level) {}
};
