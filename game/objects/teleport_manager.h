// CTeleportManager: the manager of the teleports (their marker rings are prepared with the
// level; the teleports themselves are not built yet).
#pragma once
#include "objects/not_built_manager.h"

class CTeleportManager : public CNotBuiltManager {
 public:
  explicit CTeleportManager(Level* level) : CNotBuiltManager(level, "Teleport", {"teleport*"}) {}
};
