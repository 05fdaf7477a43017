// CNativeManager: the manager of the natives.
#pragma once
#include "objects/object_manager.h"

class CNativeManager : public CObjectManager {
 public:
  explicit CNativeManager(Level* level) : CObjectManager(level) {}
  void Init() override {
    CObjectManager::Init();
    m_fOldMan = 0;
  }
  int m_fOldMan = 0;  // an old-man native was built: the return to the map waits for it
};
