// CSpiderManager: the manager of the spiders.
#pragma once
#include "objects/object_manager.h"

class CSpiderManager : public CObjectManager {
 public:
  explicit CSpiderManager(Level* level) : CObjectManager(level) {}
};
