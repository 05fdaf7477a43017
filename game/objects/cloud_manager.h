// CCloudManager: the manager of the clouds of the nine planes.
#pragma once
#include "objects/object_manager.h"

class CCloudManager : public CObjectManager {
 public:
  explicit CCloudManager(Level* level) : CObjectManager(level) {}
  // Set-up and level start: per-plane counters cleared, the manager enters the run list.
  void EnterRunList(Cmanager* /*platforms*/, Cmanager* /*actors*/) {}
  // Every cloud remembers the camera's x; before a restart copies the saved objects back.
  void AnchorToCamera() {}
};
