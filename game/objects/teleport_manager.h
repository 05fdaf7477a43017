// CTeleportManager: the manager of the teleports ("Teleport", "Teleport_open",
// "Teleport_sick" and "Teleport_cure" records, registered as "teleport*", which also
// offers the rings' "Teleport_marker" records). Each build walks the record's ring for its
// end point and, for a cure, the sick teleport it cures.
#pragma once
#include "base/placed_manager.h"
#include "objects/teleport.h"

class CTeleportManager : public CPlacedManager<CTeleport> {
 public:
  explicit CTeleportManager(Level* level);
  // The alternative level reset leaves it as it is.
  void ResetForLevel() override {}

  void builder() override;

 protected:
  int ScanTypes() override;
  // The shared sprites and sound only for a level with a teleport that draws them.
  void LoadShared() override;
};
