// CCheckPointManager: the manager of the checkpoints.
#pragma once
#include "objects/object_manager.h"

class CCheckPointManager : public CObjectManager {
 public:
  explicit CCheckPointManager(Level* level) : CObjectManager(level) {}
};
