// CBoxManager: the manager of the boxes.
#pragma once
#include "objects/object_manager.h"

class CBoxManager : public CObjectManager {
 public:
  explicit CBoxManager(Level* level) : CObjectManager(level) {}
};
