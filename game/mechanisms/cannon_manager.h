// CCannonManager: the manager of the cannons ("Cannon" records, registered as "Cannon*"):
// one cannon per record, placed in the build band; the cannons share its four sprites and
// three sounds, loaded for a level that has cannons.
#pragma once
#include "base/placed_manager.h"
#include "mechanisms/cannon.h"

class CCannonManager : public CPlacedManager<CCannon> {
 public:
  explicit CCannonManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
