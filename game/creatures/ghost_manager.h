// CGhostManager: the manager of the ghosts ("Ghost" records, registered as "Ghost"). Its
// sounds are loaded for the kind; no ghost plays them.
#pragma once
#include "creatures/air_manager.h"
#include "creatures/ghost.h"

class CGhostManager : public CAirManager<CGhost> {
 public:
  explicit CGhostManager(Level* level)
      : CAirManager(level, "GhostManager", "Ghost", "Ghost",
                    {{"GhostSprFlyLeft", "sprGhostFlyLeft"},
                     {"GhostSprFlyRight", "sprGhostFlyRight"},
                     {"GhostSprHideLeft", "sprGhostHideLeft"},
                     {"GhostSprHideRight", "sprGhostHideRight"}},
                    {{"GhostSndFly", "SndGhostFly"}, {"GhostSndDie", "SndGhostDie"}}, "GhostSprHideRight",
                    "GhostSprHideLeft") {}
};
