#include "objects/level_objects.h"

#include "objects/object_manager.h"
#include "objects/power_up_manager.h"
#include "shell/globals.h"
#include "shell/kezo_app.h"
#include "shell/level_load.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

qelCIni*& g_lpStworyIni = g_lpIniStwory;
int g_nPreparedObjects = 0;

namespace {
constexpr int kBuildMarginX = 270;
constexpr int kBuildMarginY = 150;
}  // namespace

void RememberDeletedObject(int recordNumber, int value) { CKezoApp::RememberDeletedObject(recordNumber, value); }

void CreatePowerUpSpawner() {
  ReleaseLevelObjects();
  g_lpPowerUpManager = new CPowerUpManager(nullptr);
  g_lpPowerUpManager->Init();
}

void PrepareLevelObjects(Level* level) { CObjectManager::PrepareAll(level); }

void ReleaseLevelObjects() {
  delete g_lpPowerUpManager;
  g_lpPowerUpManager = nullptr;
}

void BuildAroundView() {
  if (!g_lpLevel || g_lpLevel->size <= 1) return;
  const int vx = static_cast<int>(g_dViewX);
  const int vy = static_cast<int>(g_dViewY);
  g_lpLevel->look_at(vx - kBuildMarginX, vy - kBuildMarginY, Video::width + 2 * kBuildMarginX,
                     Video::height + 2 * kBuildMarginY, "123456789", 1, 1);
}
