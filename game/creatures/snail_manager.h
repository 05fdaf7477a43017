// CSnailManager: the manager of the snails ("Snail" records, registered as "Snail*").
#pragma once
#include "creatures/creature_manager.h"
#include "creatures/snail.h"

class CSnailManager : public CCreatureManager<CSnail> {
 public:
  explicit CSnailManager(Level* level);

 protected:
  void LoadShared() override;
};
