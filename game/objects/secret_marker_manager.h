// CSecretMarkerManager: the secret markers ("Secret*" records). Each one the hero reaches
// counts one more secret found, unless the hero is losing a life.
#pragma once
#include "objects/trigger_marker_manager.h"

class CSecretMarkerManager : public CTriggerMarkerManager {
 public:
  explicit CSecretMarkerManager(Level* level);
  // The trigger set-up and the secrets-found counter at 0.
  void Init() override;
  // The secrets-found counter back to 0; called after every level switch.
  void ResetCount();
  // The alternative level reset: the display counter and the secrets-found counter.
  void ResetForLevel() override {
    CTriggerMarkerManager::ResetForLevel();
    ResetCount();
  }

 protected:
  bool MayTrigger() const override;
  int PictureFrame(const Lobject&) const override { return 0; }
  void OnTrigger() override;
};
