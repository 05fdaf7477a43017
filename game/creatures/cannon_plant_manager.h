// CCannonPlantManager: the manager of the cannon plants ("Dzialo" records, registered as
// "Dzialo*"). A plant and its missile take the level's own sprites of their records.
#pragma once
#include "base/placed_manager.h"
#include "creatures/cannon_plant.h"

class CCannonPlantManager : public CPlacedManager<CCannonPlant> {
 public:
  explicit CCannonPlantManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
