// CMonsterManager: the manager of the generic monsters (it builds none).
#pragma once
#include "objects/object_manager.h"

class CMonsterManager : public CObjectManager {
 public:
  explicit CMonsterManager(Level* level) : CObjectManager(level) {}
};
