// CSpiderTwoManager: the manager of the two-spiders.
#pragma once
#include "objects/object_manager.h"

class CSpiderTwoManager : public CObjectManager {
 public:
  explicit CSpiderTwoManager(Level* level) : CObjectManager(level) {}
};
