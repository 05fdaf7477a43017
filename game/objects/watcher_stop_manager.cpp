// Aims the camera at a watcher-stop marker while the hero is within range of it.
#include "objects/watcher_stop_manager.h"

#include <vidrane/lobject.h>

#include "base/camera.h"
#include "base/globals.h"

CWatcherStopManager::CWatcherStopManager(Level* level)
    : CObjectManager(level, "WatcherStopManager", {"WatcherStop*"}) {}

void CWatcherStopManager::builder() {
  if (!bo || !g_lpCamera) return;
  const double x = bo->x;
  const double y = bo->y;
  if (DistanceToHero(x, y) < kRange)
    g_lpCamera->SetTarget(x, y);
  else
    g_lpCamera->ClearTarget();
}
