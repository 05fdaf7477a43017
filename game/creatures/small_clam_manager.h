// CSmallClamManager: the manager of the small clams ("SmallClam" records, registered as
// "SmallClam*").
#pragma once
#include "creatures/creature_manager.h"
#include "creatures/small_clam.h"

class CSmallClamManager : public CCreatureManager<CSmallClam> {
 public:
  explicit CSmallClamManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
