// CWatcherStopManager: aims the camera at a "WatcherStop*" level object while the hero is
// near it, and lets go when the hero walks away. It keeps no instances: the record itself
// is the point aimed at, and it stays in the level's offer.
#pragma once
#include "base/object_manager.h"

class CWatcherStopManager : public CObjectManager {
 public:
  static constexpr double kRange = 260.0;

  explicit CWatcherStopManager(Level* level);
  void builder() override;
};
