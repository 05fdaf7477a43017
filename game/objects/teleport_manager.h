// CTeleportManager: the manager of the teleports ("Teleport", "Teleport_open",
// "Teleport_sick" and "Teleport_cure" records, registered as "teleport*", which also
// offers the rings' "Teleport_marker" records). Each build walks the record's ring for its
// end point and, for a cure, the sick teleport it cures.
#pragma once
#include <vector>

#include "base/object_manager.h"
#include "objects/teleport.h"

class CTeleportManager : public CObjectManager {
 public:
  explicit CTeleportManager(Level* level);
  ~CTeleportManager() override;
  // The alternative level reset leaves it as it is.
  void ResetForLevel() override {}

  void Load() override;
  void Unload() override;
  void builder() override;

  CTeleport* Instance(int n) const {
    return n >= 0 && n < static_cast<int>(m_instances.size()) ? m_instances[static_cast<std::size_t>(n)] : nullptr;
  }

 private:
  void DeleteInstances();
  std::vector<CTeleport*> m_instances;
};
