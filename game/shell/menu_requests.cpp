#include "shell/menu_requests.h"

#include "base/globals.h"
#include "frontend/map.h"
#include "frontend/menu_kezo.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

void ServeMenuRequests() {
  CMenuKezo* menu = g_lpMenu;
  if (!menu || !g_lpKezoApp) return;
  // The screen change that comes with each request is over once the request is served
  // (the frame drawing shows its picture when it serves them itself).
  if (g_fOpenMenuAfterTransition || g_fCloseMenuAfterTransition || g_fNewGameRequest || g_fLoadGameRequest)
    g_fTransitionRequest = 0;
  if (g_fOpenMenuAfterTransition) {
    // Opening takes precedence over a game the same frame would start.
    g_fOpenMenuAfterTransition = 0;
    g_fMenuMode = 1;
    menu->Open();
  } else if (g_fCloseMenuAfterTransition) {
    g_fCloseMenuAfterTransition = 0;
    g_fMenuMode = 0;
    menu->m_fCloseRequest = 1;
    menu->m_eScreen = ScreenNone;
  } else if (g_fNewGameRequest) {
    g_fNewGameRequest = 0;
    menu->StartNewGame(g_lpActorMap);
    g_lpKezoApp->ChooseMusic();
  } else if (g_fLoadGameRequest) {
    g_fLoadGameRequest = 0;
    menu->LoadGame(g_lpPlatformMap, g_lpActorMap);
    g_lpKezoApp->ChooseMusic();
    if (g_lpMap && g_lpLevel && g_lpMap->HoldsLevel(g_lpLevel)) {
      g_lpMap->SetLevel(g_lpLevel);
      g_lpMap->RegisterWith(*g_lpLevel);
      g_lpLevel->look_at(static_cast<int>(g_dViewX), static_cast<int>(g_dViewY), Video::width, Video::height,
                         "1123456789", 0, 0);
      g_lpMap->UpdatePaths(-1);
    }
  }
  if (menu->m_fCloseRequest) {
    g_fMenuMode = 0;
    menu->ReleaseResources();
  }
}
