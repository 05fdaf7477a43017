// CSmallClamManager: the manager of the small clams.
#pragma once
#include "objects/object_manager.h"

class CSmallClamManager : public CObjectManager {
 public:
  explicit CSmallClamManager(Level* level) : CObjectManager(level) {}
};
