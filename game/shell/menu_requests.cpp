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

void OpenMenuAfterTransition() {
  if (!g_fOpenMenuAfterTransition) return;
  g_fOpenMenuAfterTransition = 0;
  g_fMenuMode = 1;
  if (!g_lpMenu) return;
  CTheGame::SetDisplayListAside();
  CTheGame::ClearDisplayList();
  g_lpMenu->Open();
  // The frames before the next tick show the menu, not the game's pictures at its places.
  g_lpMenu->Run(g_lpPlatformMap, g_lpActorMap);
}

void CloseMenuAfterTransition() {
  if (!g_fCloseMenuAfterTransition) return;
  g_fCloseMenuAfterTransition = 0;
  g_fMenuMode = 0;
  if (g_lpMenu) g_lpMenu->m_fCloseRequest = 1;
  // The frames before the game's next tick show the level as the menu covered it.
  CTheGame::TakeDisplayListBack();
}

void ServeGameRequests() {
  CMenuKezo* menu = g_lpMenu;
  // The menu's pictures go with it; the game fills the list from here on.
  if (g_fNewGameRequest || g_fLoadGameRequest) CTheGame::ClearDisplayList();
  if (g_fNewGameRequest) {
    g_fNewGameRequest = 0;
    if (menu) menu->StartNewGame(g_lpActorMap);
    if (g_lpKezoApp) g_lpKezoApp->ChooseMusic();
  }
  if (g_fLoadGameRequest) {
    g_fLoadGameRequest = 0;
    if (menu) menu->LoadGame(g_lpPlatformMap, g_lpActorMap);
    if (g_lpKezoApp) g_lpKezoApp->ChooseMusic();
    // The loaded map level enters the map's entrances and paths (a level that could not
    // be read has taken the map's place: nothing to register).
    if (g_lpMap && g_lpLevel && g_lpMap->HoldsLevel(g_lpLevel)) {
      const int vx = static_cast<int>(g_dViewX);
      const int vy = static_cast<int>(g_dViewY);
      g_lpMap->SetLevel(g_lpLevel);
      g_lpMap->RegisterWith(*g_lpLevel);
      g_lpLevel->look_at(vx, vy, Video::width, Video::height, "1123456789", 1, 1);
      g_lpMap->UpdatePaths(-1);
      g_lpLevel->look_at(vx, vy, Video::width, Video::height, "1123456789", 1, 1);
    }
  }
}

void CloseMenu() {
  CMenuKezo* menu = g_lpMenu;
  if (!menu) return;
  g_fMenuMode = 0;
  menu->m_eScreen = ScreenNone;  // the next Escape opens the menu again
  menu->ReleaseResources();
}
