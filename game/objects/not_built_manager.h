// CNotBuiltManager: the manager of a kind whose objects are not built yet. Its records
// are registered like any other kind's, so the level offers them; the manager leaves them
// as they are and says so once per level.
#pragma once
#include "korvel_Diag.h"
#include "objects/object_manager.h"
#include "vidrane/buildable.h"

class CNotBuiltManager : public CObjectManager {
 public:
  CNotBuiltManager(Level* level, const char* name, std::initializer_list<const char*> masks)
      : CObjectManager(level, name, masks) {}
  void Load() override { m_fReported = 0; }
  void builder() override {
    if (m_fReported) return;
    m_fReported = 1;
    qelLOG('W', "%s: objects of this kind are not built yet; record %d and the others stay in the level", Name(),
           Buildable::bo_num);
  }

 private:
  int m_fReported = 0;
};
