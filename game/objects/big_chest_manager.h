// CBigChestManager: the manager of the big chests ("Skrzynia" records, registered as
// "skrzynia*"). A lone chest is placed as it comes; a stack (records linked into a ring)
// is placed whole once all its records are active, its lowest chest staying put.
#pragma once
#include "base/placed_manager.h"
#include "objects/big_chest.h"

class CBigChestManager : public CPlacedManager<CBigChest> {
 public:
  explicit CBigChestManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;

 private:
  void Place(int recordNumber, int noFall);
};
