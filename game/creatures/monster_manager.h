// CMonsterManager: the manager of the records of type "indianin", a generic monster that
// was never finished. Its builder places nothing and leaves the record in the level; the
// diagnostic build reports every offer.
#pragma once
#include "base/object_manager.h"

class CMonsterManager : public CObjectManager {
 public:
  explicit CMonsterManager(Level* level) : CObjectManager(level, "MonsterManager", {"indianin"}) {}
  ~CMonsterManager() override { lpLevel = nullptr; }
  void builder() override;

};
