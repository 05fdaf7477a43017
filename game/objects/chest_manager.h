// CChestManager: the manager of the chests ("Chest" records, registered as "Chest*"). The
// level preparation fills each chest's ring of contents; the manager places one CChest per
// record and keeps the two chest sprites for the whole game.
#pragma once
#include "base/placed_manager.h"
#include "objects/chest.h"

class CChestManager : public CPlacedManager<CChest> {
 public:
  explicit CChestManager(Level* level);
  ~CChestManager() override;
  // Display counter 0 and the sprites "sprChestEmpty" and "sprChestFull".
  void Init() override;
  void builder() override;

 private:
  Sprite* m_lpSprEmpty = nullptr;
  Sprite* m_lpSprFull = nullptr;
};
