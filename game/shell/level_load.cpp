#include "shell/level_load.h"

#include <string>

#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/cloud_manager.h"
#include "objects/level_objects.h"
#include "shell/camera.h"
#include "shell/globals.h"
#include "shell/kezo_app.h"
#include "shell/watcher_stop_manager.h"
#include "vidrane/level.h"

qelCIni* g_lpKezoIni = nullptr;

namespace {
std::string g_strLevelName;
Level* g_lpOwnLevel = nullptr;  // the level the application loads itself (not a map level)
}

void FreeOwnLevel() {
  if (g_lpLevel == g_lpOwnLevel) g_lpLevel = nullptr;
  delete g_lpOwnLevel;
  g_lpOwnLevel = nullptr;
}

const char* CurrentLevelName() { return g_strLevelName.c_str(); }

void CKezoApp::LoadLevel() {
  CTheGame::SetSeed(1);
  CTheGame::ClearRunList();
  CTheGame::ClearDisplayList();
  const int entry = (m_fMapMode || !g_lpMap) ? 0 : g_lpMap->m_nCurrentEntry;
  g_strLevelName = g_lpMap ? g_lpMap->LevelName(entry) : std::string("MAPMAIN");
  m_fMainMap = m_fMapMode && g_strLevelName == "MAPMAIN";
  // A map level that the map keeps is shown as it is, with what the map opened on it.
  if (Level* kept = g_lpMap ? g_lpMap->MapLevel(entry) : nullptr) {
    g_lpLevel = kept;
    g_lpMap->RegisterWith(*kept);
  } else {
    if (!g_lpOwnLevel) g_lpOwnLevel = new Level;
    g_lpLevel = g_lpOwnLevel;
    if (!g_lpLevel->load(g_strLevelName.c_str()))
      qelLOG('E', "level %s cannot be loaded: %s", g_strLevelName.c_str(), g_lpLevel->error());
  }
  CTheGame::SaveLevelObjects(*g_lpLevel);
  delete g_lpKezoIni;
  g_lpKezoIni = new qelCIni('.', '=', '[', ']');
  qelCHECK(g_lpKezoIni->Open("Kezo.ini") != 0, "UWAGA! Nie da sie otworzyc pliku:  Kezo.ini");
  if (g_lpWatcherStopManager) {
    g_lpWatcherStopManager->SetLevel(g_lpLevel);
    g_lpLevel->bregister("WatcherStop*", *g_lpWatcherStopManager);
  }
}

void CKezoApp::UnloadLevel() {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject) CTheGame::tabRun[i].lpObject->Silence();
  CTheGame::ClearRunList();
  CTheGame::ClearDisplayList();
  ReleaseLevelObjects();
  delete g_lpKezoIni;
  g_lpKezoIni = nullptr;
}

void CKezoApp::CreateLevelObjects() {
  PrepareLevelObjects(g_lpLevel);
  if (!g_lpLevel) return;
  const double startX = g_lpLevel->start_x;
  const double startY = g_lpLevel->start_y;
  if (g_lpKezo) {
    g_lpKezo->PlaceAt(startX, startY);
    if (!m_fMapMode) {
      g_lpKezo->EnterRunList();
      g_lpKezo->SetRespawnPoint(static_cast<int>(startX), static_cast<int>(startY));
      g_lpKezo->RefillFood();
      g_lpKezo->fFacingLeft = 0;
    }
    m_nHeartsShown = g_lpKezo->nHearts;
  }
  if (g_lpWalker) {
    g_lpWalker->SetPosition(startX, startY);
    if (m_fMapMode) g_lpWalker->EnterRunList();
  }
  if (g_lpCamera) {
    g_lpCamera->Reset(0, 0);
    g_lpCamera->SetPosition(startX, startY);
    g_lpCamera->JumpTo(startX - 100, startY - 100);
    g_dCameraX = g_lpCamera->GetOffsetX();
    g_dCameraY = g_lpCamera->GetOffsetY();
  }
  g_dShakeX = g_dShakeY = 0.0;
  g_dViewX = -g_dCameraX;
  g_dViewY = -g_dCameraY;
  if (g_lpCloudManager) g_lpCloudManager->EnterRunList(g_lpPlatformMap, g_lpActorMap);
  if (g_lpKezo && !m_fMapMode) g_lpKezo->TakeWaterLine(*g_lpLevel);
}
