// CCannonManager: the manager of the cannons ("Cannon" records, registered as "Cannon*"):
// one cannon per record, placed in the build band; the cannons share its four sprites and
// three sounds, loaded for a level that has cannons.
#pragma once
#include "mechanisms/cannon.h"
#include "objects/placed_manager.h"

class CCannonManager : public CPlacedManager<CCannon> {
 public:
  explicit CCannonManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
