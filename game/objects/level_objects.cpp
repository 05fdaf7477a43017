#include "objects/level_objects.h"

#include <map>
#include <set>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/object_manager.h"
#include "objects/power_up_manager.h"
#include "shell/globals.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

qelCIni* g_lpStworyIni = nullptr;
int g_nShootIndex = 0;

namespace {
constexpr int kBuildMarginX = 270;
constexpr int kBuildMarginY = 150;

std::map<std::string, std::set<int>>& Remembered() {
  static std::map<std::string, std::set<int>> taken;
  return taken;
}

// Objects taken for good in an earlier visit are not offered again.
void LeaveOutRemembered(Level& level) {
  const auto it = Remembered().find(level.name);
  if (it == Remembered().end()) return;
  for (int n : it->second) {
    if (n <= 0 || n >= level.size) continue;
    level.objects[n].type &= static_cast<std::uint16_t>(~Lobject::type_active);
    level.update(n);
    CTheGame::DeleteMeForever(n);
  }
}
}  // namespace

void RememberDeletedObject(int recordNumber, int value) {
  (void)value;
  if (g_lpLevel) Remembered()[g_lpLevel->name].insert(recordNumber);
}

int IsRememberedObject(const char* levelName, int recordNumber) {
  const auto it = Remembered().find(levelName ? levelName : "");
  return it != Remembered().end() && it->second.count(recordNumber) ? 1 : 0;
}

void PrepareLevelObjects(Level* level) {
  ReleaseLevelObjects();
  g_lpStworyIni = new qelCIni('.', '=', '[', ']');
  if (!g_lpStworyIni->Open("Stwory.ini")) qelLOG('W', "UWAGA! Nie da sie otworzyc pliku:  Stwory.ini");
  if (level) LeaveOutRemembered(*level);
  g_nShootIndex = 0;
  g_lpPowerUpManager = new CPowerUpManager(level);
  g_lpPowerUpManager->Init();
  CObjectManager::PrepareAll(level);
}

void ReleaseLevelObjects() {
  delete g_lpPowerUpManager;
  g_lpPowerUpManager = nullptr;
  delete g_lpStworyIni;
  g_lpStworyIni = nullptr;
}

void BuildAroundView() {
  if (!g_lpLevel || g_lpLevel->size <= 1) return;
  const int vx = static_cast<int>(g_dViewX);
  const int vy = static_cast<int>(g_dViewY);
  g_lpLevel->look_at(vx - kBuildMarginX, vy - kBuildMarginY, Video::width + 2 * kBuildMarginX,
                     Video::height + 2 * kBuildMarginY, "123456789", 1, 1);
}
