// CWatcherStopManager: aims the camera at a "WatcherStop*" level object while the hero is
// near it, and lets go when the hero walks away.
#pragma once

#include "base/the_game.h"

class CWatcherStopManager : public CTheGame {
 public:
  static constexpr double kRange = 260.0;

  explicit CWatcherStopManager(Level* level);
  ~CWatcherStopManager() override;
  void builder() override;
};
