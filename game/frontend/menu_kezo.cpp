#include "frontend/menu_kezo.h"

#include "frontend/map.h"
#include "shell/globals.h"

void CMenuKezo::Init(Cmanager*, Cmanager*) { m_nScreen = kNoScreen; }
namespace {

// The game starts on the map's first level.
void StartGame() {
  g_fMenuMode = 0;
  if (g_lpMap) {
    g_lpMap->m_nCurrentEntry = 1;
    fLevelNext = 1;
  }
}

}  // namespace

void CMenuKezo::KeyFire(Cmanager*, int*, int*) {
  if (m_nScreen != kMainMenu) return;
  m_nScreen = kNoScreen;
  StartGame();
}
void CMenuKezo::KeyUp(Cmanager*, int*, int*) {}
void CMenuKezo::KeyDown(Cmanager*, int*, int*) {}
void CMenuKezo::KeyRight(Cmanager*, int*, int*) {}
void CMenuKezo::KeyLeft(Cmanager*, int*, int*) {}

int CMenuKezo::Run(Cmanager*, Cmanager*) {
  // No screens yet: at program start the game begins at once; the main menu (after game
  // over) waits for the fire key.
  if (m_nScreen == kMainMenu) return 0;
  StartGame();
  return 1000000;
}

void CMenuKezo::OpenMainMenu() { m_nScreen = kMainMenu; }
void CMenuKezo::Open() {}
void CMenuKezo::SetHoveredItem(CTheGame*) {}
void CMenuKezo::ReleaseResources() {}
void CMenuKezo::StartNewGame(Cmanager*) {}
void CMenuKezo::LoadGame(Cmanager*, Cmanager*) {}
