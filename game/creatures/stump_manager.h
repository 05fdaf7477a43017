// CStumpManager: the manager of the stumps.
#pragma once
#include "objects/object_manager.h"

class CStumpManager : public CObjectManager {
 public:
  explicit CStumpManager(Level* level) : CObjectManager(level) {}
};
