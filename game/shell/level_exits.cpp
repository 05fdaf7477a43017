#include "shell/level_exits.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "base/camera.h"
#include "base/globals.h"
#include "base/object_manager.h"
#include "creatures/native_manager.h"
#include "frontend/game_message.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/end_of_level_manager.h"
#include "objects/secret_marker_manager.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/level_graph.h"
#include "shell/level_load.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"

namespace {

constexpr int kFinalEntry = 11;  // the map entry of the last level

// The exit cannot be followed: reported (once per level for the same text), the request
// dropped and the hero let go, so that the game goes on in the level.
void DropExit(const char* condition, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DropExit(const char* condition, const char* format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  CObjectManager::Fault(condition, "%s", message);
  qelLOG('E', "%s (the exit is not taken)", message);
  g_fLevelChangeRequest = 0;
  if (g_lpKezo) g_lpKezo->fLeavingLevel = 0;
}

void RequestTransition() {
  g_fTransitionRequest = 1;
  g_fTransitionDone = 0;
}

}  // namespace

void HandleLevelExit() {
  if (g_fLevelActive) ResetCollisionMaps();
  if (g_lpKezo) g_lpKezo->StartLevel();
  char key[12];
  if (!MakeLevelExitKey(g_nLevel, g_nExitStartFrame, g_nExitSteps, key)) {
    DropExit("(qelStrFind (szString,\":\"))", "Zle okreslone wyjscie z %d:%d:%d. Kontynuacja grozi AccesViolation",
             g_nLevel, g_nExitStartFrame, g_nExitSteps);
    return;
  }
  const char* value = (g_lpMap && g_lpMap->m_lpIni) ? g_lpMap->m_lpIni->_GetString("Levels.Describe", key) : nullptr;
  LevelExitTarget target;
  switch (ParseLevelExitValue(value, target)) {
    case LevelExitValue::Ok:
      break;
    case LevelExitValue::Missing:
      DropExit("szString", "W pliku definiującym graf leveli nie określono wyjścia %d:%d:%d. Kontynuacja grozi AccesViolation",
               g_nLevel, g_nExitStartFrame, g_nExitSteps);
      return;
    case LevelExitValue::Empty:
      DropExit("strcmp(szString,\"\")", "W pliku definiującym graf leveli nie określono wyjścia %d:%d", g_nLevel,
               g_nExitSteps);
      return;
    case LevelExitValue::NoColon:
    case LevelExitValue::TooLong:
      DropExit("(qelStrFind (szString,\":\"))", "Zle okreslone wyjscie z %s. Kontynuacja grozi AccesViolation", key);
      return;
  }
  if (target.level == 0 && target.entrance == 0) {
    if (g_lpNativeManager && g_lpNativeManager->m_fOldMan && g_lpNativeManager->OldMan()) {
      // The old man still has the scroll piece to hand over: he releases the exit. (A hold
      // left from a level he is not in would keep the hero in this one for good.)
      g_fNativeExitHold = 1;
      g_fLevelActive = 0;
      return;
    }
    g_fLevelChangeRequest = 0;
    g_fGoToMap = 1;
    fLevelNext = 0;
    RequestTransition();
    if (g_lpKezoApp) g_lpKezoApp->ReturnToMap();
    return;
  }
  g_fLevelChangeRequest = 0;
  g_fGoToMap = 0;
  fLevelNext = 1;
  RequestTransition();
  g_nLevel = target.level;
  g_nEntrance = target.entrance;
}

void CKezoApp::ReturnToMap() {
  g_fGoToMap = 1;
  g_fTransitionRequest = 1;
  g_fNativeExitHold = g_fLevelChangeRequest = fLevelNext = g_fTransitionDone = 0;
  g_fLevelActive = 1;  // the next level's exits are served as usual
  if (g_lpKezo) g_lpKezo->fLeavingLevel = 0;
  if (g_lpCamera) g_lpCamera->ClearTarget();
  if (g_lpNativeManager) g_lpNativeManager->m_fOldMan = 0;
}

void CKezoApp::GoToLevel() {
  if (m_fMapMode) {
    // Asked for while the map is shown, with the map's current entry chosen (a start
    // straight into an entry's level): the level of that entry, as when it is entered from
    // the map. The walker's entering goes through GoToMap.
    fLevelNext = 0;
    SwitchLevel();
    return;
  }
  if (LevelListName(g_nLevel).empty()) {
    char message[160];
    std::snprintf(message, sizeof message, "Mapa.ini: [Levels.List] names no level %d: back to the map", g_nLevel);
    qelCHECK_TEXT(false, "szLevelName", message, qelMsgAssertionFailed);
    qelLOG('E', "%s", message);
    fLevelNext = 0;
    g_fGoToMap = 1;  // served right after this, in the same tick
    return;
  }
  SwitchLevel();
}

void CKezoApp::GoToMap() {
  CMap* map = g_lpMap;
  // Every way back to the map (the leave-level menu as well) ends the old man's hold.
  if (g_lpNativeManager) g_lpNativeManager->m_fOldMan = 0;
  if (map && m_fMapMode) {
    if (g_lpWalker) {
      if (g_lpLevel) {
        g_lpLevel->start_x = static_cast<int>(g_lpWalker->m_dX);
        g_lpLevel->start_y = static_cast<int>(g_lpWalker->m_dY);
      }
      map->m_nPreviousEntry = map->m_nCurrentEntry;
      map->m_nCurrentEntry = g_lpWalker->m_nChosenEntry;
      if (map->m_nCurrentEntry == 0) {
        map->SaveProgress(1, 0);
        g_lpWalker->m_fSelectionMode = 1;
      } else {
        g_lpWalker->m_fSelectionMode = 0;
      }
      g_lpWalker->m_fEnterRequest = 0;
    }
  } else if (map) {
    const int left = map->m_nCurrentEntry;
    std::swap(map->m_nCurrentEntry, map->m_nPreviousEntry);
    if (fBossDefeated) {
      map->SaveProgress(0, left == kFinalEntry ? 1 : 0);
      // The main map's entrances and paths are built afresh with the progress just saved.
      if (Level* mainMap = map->MapLevel(0)) {
        map->SetLevel(mainMap);
        for (int i = 0; i < map->nSuma; ++i)
          if (CLevelEntrance* e = map->Entrance(i)) e->nLevelObject = -100;
        mainMap->bregister("Entrance*", *map);
        mainMap->bregister("Path*", *map);
        mainMap->look_atno(0, 0, 0, 320, 200, "1123456789");
      }
      std::swap(map->m_nCurrentEntry, map->m_nPreviousEntry);
      if (g_lpWalker) g_lpWalker->m_fSelectionMode = 1;
      map->m_nCurrentEntry = 0;
      // The level save above cleared the flag; the save below is the main map's.
      fBossDefeated = 1;
    }
    if (left == kFinalEntry)
      map->SaveProgress(1, 1);
    else
      map->SaveProgress(fBossDefeated ? 1 : 0, 0);
    fBossDefeated = 0;
  }
  SwitchLevel();
}

void CKezoApp::ReloadLevel() {
  UnloadLevel();
  LoadLevel();
  CreateLevelObjects();
  ResetCollisionMaps();
  if (g_lpEndOfLevelManager) g_lpEndOfLevelManager->EnableExits();
  if (g_lpSecretMarkerManager) g_lpSecretMarkerManager->ResetCount();
}

void CKezoApp::SwitchLevel() {
  ReloadLevel();
  g_fGoToMap = 0;
  const std::string unreadable = TakeUnreadableLevel();
  if (unreadable.empty() && !m_fMapMode) StartDemoRecording();
  if (!unreadable.empty() && !m_fMapMode) {
    // An empty level would leave the hero falling until the game is over: the player is
    // told, and goes back to the map as from the leave-level menu (nothing counts).
    ShowGameMessage("LevelUnreadable", unreadable);
    if (g_lpMap) g_lpMap->fSaveProgress = 0;
    ReturnToMap();
  }
}
