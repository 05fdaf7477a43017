#include "shell/level_exits.h"

#include "frontend/map.h"
#include "objects/end_of_level_manager.h"
#include "objects/secret_marker_manager.h"
#include "shell/globals.h"
#include "shell/kezo_app.h"

void HandleLevelExit() {
  g_fLevelChangeRequest = 0;
  g_fGoToMap = 1;
}

void CKezoApp::GoToLevel() {
  fLevelNext = 0;
  UnloadLevel();
  m_fMapMode = (g_lpMap && g_lpMap->m_nCurrentEntry == 0) ? 1 : 0;
  LoadLevel();
  CreateLevelObjects();
  if (g_lpEndOfLevelManager) g_lpEndOfLevelManager->EnableExits();
  if (g_lpSecretMarkerManager) g_lpSecretMarkerManager->ResetCount();
}

void CKezoApp::GoToMap() {
  g_fGoToMap = 0;
  if (g_lpMap) {
    g_lpMap->m_nPreviousEntry = g_lpMap->m_nCurrentEntry;
    g_lpMap->m_nCurrentEntry = 0;
  }
  UnloadLevel();
  m_fMapMode = 1;
  LoadLevel();
  CreateLevelObjects();
}
