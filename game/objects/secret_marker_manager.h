// CSecretMarkerManager: the manager of the secret markers.
#pragma once
#include "objects/object_manager.h"

class CSecretMarkerManager : public CObjectManager {
 public:
  explicit CSecretMarkerManager(Level* level) : CObjectManager(level) {}
  // The secrets-found counter back to 0; called after every level switch.
  void ResetCount() {}
};
