// CSnailManager: the manager of the snails.
#pragma once
#include "objects/object_manager.h"

class CSnailManager : public CObjectManager {
 public:
  explicit CSnailManager(Level* level) : CObjectManager(level) {}
};
