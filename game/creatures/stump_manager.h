// CStumpManager: the manager of the stumps ("pieniek" records, registered as "Pieniek*";
// the two markers of a stump's ring are not built).
#pragma once
#include "creatures/creature_manager.h"
#include "creatures/stump.h"

class CStumpManager : public CCreatureManager<CStump> {
 public:
  explicit CStumpManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
