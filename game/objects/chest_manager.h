// CChestManager: the manager of the chests (their coins and contents are prepared with the
// level; the chests themselves are not built yet).
#pragma once
#include "objects/not_built_manager.h"

class CChestManager : public CNotBuiltManager {
 public:
  explicit CChestManager(Level* level) : CNotBuiltManager(level, "Chest", {"Chest*"}) {}
};
