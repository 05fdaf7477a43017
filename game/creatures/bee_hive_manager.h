// CBeeHiveManager: the manager of the bee hives ("BeeHive" records, registered as
// "BeeHive"). A hive is built in the band beyond the view tested on its record's own
// level sprite.
#pragma once
#include "base/placed_manager.h"
#include "creatures/bee_hive.h"

class CBeeHiveManager : public CPlacedManager<CBeeHive> {
 public:
  explicit CBeeHiveManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
