/*
 * Replaces and deletes the power-up spawner, and turns the view position into the rectangle in
 * which the level looks for records to build.
 */
#include "objects/level_objects.h"

#include "base/globals.h"
#include "base/level_readers.h"
#include "objects/power_up_manager.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

int g_nPreparedObjects = 0;

namespace {
constexpr int kBuildMarginX = 270;
constexpr int kBuildMarginY = 150;
}  // namespace

void CreatePowerUpSpawner() {
  ReleaseLevelObjects();
  g_lpPowerUpManager = new CPowerUpManager(nullptr);
  g_lpPowerUpManager->Init();
}

void ReleaseLevelObjects() {
  delete g_lpPowerUpManager;
  g_lpPowerUpManager = nullptr;
}

void BuildAroundView() {
  if (!g_lpLevel || g_lpLevel->size <= 1) return;
  const int vx = static_cast<int>(g_dViewX);
  const int vy = static_cast<int>(g_dViewY);
  // The margin lies on both sides, hence the doubling: a view at (1000, 500) is searched from
  // (730, 350).
  g_lpLevel->look_at(vx - kBuildMarginX, vy - kBuildMarginY, Video::width + 2 * kBuildMarginX,
                     Video::height + 2 * kBuildMarginY, "123456789", 1, 1);
}
