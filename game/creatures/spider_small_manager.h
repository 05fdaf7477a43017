// CSpiderSmallManager: the manager of the small spiders.
#pragma once
#include "objects/object_manager.h"

class CSpiderSmallManager : public CObjectManager {
 public:
  explicit CSpiderSmallManager(Level* level) : CObjectManager(level) {}
};
