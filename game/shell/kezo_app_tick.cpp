// One logic tick: the menu, the overworld map or a game step.
#include "base/camera.h"
#include "base/game_random.h"
#include "base/globals.h"
#include "base/shadow.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "objects/cloud_manager.h"
#include "objects/level_objects.h"
#include "shell/demo_play.h"
#include "shell/demo_record.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/level_exits.h"
#include "shell/level_load.h"
#include "shell/music_wait.h"
#include "sound/app_sounds.h"
#include "sound/sound_ruler.h"
#include "texts/draw_texts.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// The shadow of each object that ran, on the shelves below it.
void DrawShadow(CTheGame& object, Cmanager* platforms) {
  int phase = object.GetShadowPhase();
  if (g_lpShadow && platforms)
    g_lpShadow->Draw(platforms, phase, object.GetX(), object.GetY(), object.GetShadowSize(), object.fOnEdge,
                     &object);
  object.nShadowPhase = phase;
}

}  // namespace

void CKezoApp::RestartLevel() {
  g_fRestartLevel = 0;
  if (g_lpCloudManager) g_lpCloudManager->AnchorToCamera();
  if (g_lpDrawTexts) g_lpDrawTexts->Reset();
  if (!g_lpLevel) return;
  qelCHECK(g_lpLevel->size >= 2, "CKezoApp::GameStep: the level has no objects to restore");
  CTheGame::RestoreLevelObjects(*g_lpLevel);
}

void CKezoApp::RunLevelObjects() { CTheGame::RunPass(g_lpPlatformMap, g_lpActorMap, DrawShadow); }

void CKezoApp::Tick() {
  KezoSoundRuler::TickPassed();
  KezoSoundRuler::ResetListener(0, 0, 0);
  const int heroX = g_lpKezo ? static_cast<int>(g_lpKezo->x) : 0;
  const int heroY = g_lpKezo ? static_cast<int>(g_lpKezo->y) : 0;
  KezoSoundRuler::SetSourcePosition(g_nMusicSource, heroX, heroY);
  KezoSoundRuler::SetSourcePosition(g_nFxSource, heroX, heroY);
  if (g_fTransitionRunning || g_fIntro) {
    Kbd::struck(32);  // the slide show and the transition read their keys themselves
    return;
  }
  // Every tick from here on fills the display list anew (the frames draw it as it stands).
  CTheGame::ClearDisplayList();
  if (g_fParkAll) {
    g_fParkAll = 0;
    CTheGame::ForcedPark();
  }
  if (DriveDemoPlay(*this)) {
    ++g_nTickCount;
    return;
  }
  // Leaving the level ends a demo being recorded.
  if (fLevelNext || g_fGoToMap) SaveDemoAtLevelEnd(CurrentLevelName());
  if (fLevelNext) GoToLevel();
  if (g_fGoToMap) GoToMap();
  if (g_fMenuMode) {
    MenuTick();
  } else if (m_fMapMode) {
    if (m_lpSprKursorMyszy && ++m_nCursorFrame >= m_lpSprKursorMyszy->phases) m_nCursorFrame = 0;
    MapTick();
  } else {
    GameStep();
  }
  ++g_nTickCount;
}

void CKezoApp::MenuTick() {
  if (m_lpSprKursorMyszy && ++m_nCursorFrame >= m_lpSprKursorMyszy->phases) m_nCursorFrame = 0;
  int mx = 0, my = 0;
  Mouse::get_xy(&mx, &my);
  if (mx != g_nMouseX || my != g_nMouseY) {
    g_nMouseX = mx;
    g_nMouseY = my;
    m_fMouseMode = 1;
  }
  Cmanager* platforms = g_lpPlatformMap;
  if (g_lpMenu) {
    // Every key or joystick input makes the keyboard's selection count, not the pointer.
    auto key = [&](bool struck, void (CMenuKezo::*op)(Cmanager*, int*, int*)) {
      if (!struck) return;
      m_fMouseMode = 0;
      (g_lpMenu->*op)(platforms, &g_nMouseX, &g_nMouseY);
    };
    if (Mouse::struck(1)) {
      m_fMouseMode = 1;
      g_lpMenu->KeyFire(platforms, &g_nMouseX, &g_nMouseY);
    }
    if (Mouse::struck(4)) {
      m_fMouseMode = 1;
      g_lpMenu->KeyRight(platforms, &g_nMouseX, &g_nMouseY);
    }
    key(Kbd::struck(76) || Joy::struck(-1, g_nJoyLeft), &CMenuKezo::KeyLeft);
    key(Kbd::struck(68) || Joy::struck(-1, g_nJoyDown), &CMenuKezo::KeyDown);
    key(Kbd::struck(82) || Joy::struck(-1, g_nJoyRight), &CMenuKezo::KeyRight);
    key(Kbd::struck(85) || Joy::struck(-1, g_nJoyUp), &CMenuKezo::KeyUp);
    key(Kbd::struck(32) || Kbd::struck(64) || Kbd::struck(69) || Joy::struck(-1, g_nJoyPunch), &CMenuKezo::KeyFire);
  }
  if (m_fMouseMode) Mouse::goto_xy(g_nMouseX, g_nMouseY);
  ResetCollisionMaps();
  if (!g_lpMenu) return;
  g_lpMenu->Run(g_lpPlatformMap, g_lpActorMap);
  // The item under a pointer in use is the selection from the next tick on.
  if (m_fMouseMode)
    if (const int item = CMenuKezo::ItemAt(g_lpActorMap, g_nMouseX, g_nMouseY)) g_lpMenu->SetHoveredItem(item);
}

void CKezoApp::GameStep() {
  if (g_lpWalker) g_lpWalker->m_fHaltRequest = 1;
  // Each step records its own input bits, not those of every step before it.
  g_nInputWord = 0;
  HandleKeys();
  RecordDemoStep();
  if (g_fRestartLevel) RestartLevel();
  if (g_fLevelChangeRequest) HandleLevelExit();
  RunLevelObjects();
  if (g_lpKezo && g_lpKezo->CheckGameOver() == 1) GameOver();
  if (g_lpCamera && g_lpKezo) {
    const CameraHero facts = g_lpKezo->CameraFacts();
    g_lpCamera->Follow(g_lpKezo->dX, g_lpKezo->dY, g_lpKezo->fFacingLeft, g_lpKezo->fHit, facts);
    g_lpCamera->Scroll(&g_dCameraX, &g_dCameraY, facts);
  }
  ShakeScreen();
  if (!g_lpKezo || !g_lpKezo->fHit) {
    g_dViewX = -(g_dShakeX + g_dCameraX);
    g_dViewY = -(g_dShakeY + g_dCameraY);
  }
  ResetCollisionMapsAtView();
  BuildAroundView();
}

void CKezoApp::GameOver() {
  SaveDemoAtLevelEnd(CurrentLevelName());  // a level recorded to its game over is a demo too
  g_fGameOver = 1;
  // The tune starts here, in the game over's own tick: the main menu follows in this tick,
  // before any frame of the level could start it.
  LoadAppSound("GameOver", "GameOver");
  KezoSoundRuler::StopSource(g_nMusicSource);
  KezoSoundRuler::PlaySound(AppSound("GameOver"), 160, 100, g_nMusicSource, KezoSoundRuler::mode_once, 0);
  g_fGameOver = 0;
  ReturnToMainMenu();
}

void CKezoApp::ReturnToMainMenu() {
  WaitForMusicToEnd(g_nMusicSource);
  StartAfreshInMainMenu();
}

void CKezoApp::StartAfreshInMainMenu() {
  UnloadLevel();
  m_fMapMode = 1;  // the main menu comes up over the map
  Init();
  g_fMenuMode = 1;
  if (g_lpMenu) {
    g_lpMenu->OpenMainMenu();
    g_lpMenu->Open();
    g_lpMenu->Run(g_lpPlatformMap, g_lpActorMap);
  }
}

void CKezoApp::ShakeScreen() {
  if (g_lpCamera && g_lpCamera->IsHolding()) {
    switch (GameRandom() % 4) {
      case 3: g_dShakeX += 1.0, g_dShakeY += 1.0; break;
      case 2: g_dShakeX -= 1.0, g_dShakeY -= 1.0; break;
      case 1: g_dShakeX += 1.0, g_dShakeY -= 1.0; break;
      default: g_dShakeX -= 1.0, g_dShakeY += 1.0; break;
    }
    for (double* d : {&g_dShakeX, &g_dShakeY}) {
      if (*d > 6.0) *d = 4.0;
      if (*d < -6.0) *d = -4.0;
    }
    return;
  }
  for (double* d : {&g_dShakeX, &g_dShakeY}) {
    if (*d < -0.5)
      *d += 0.5;
    else if (*d > 0.5)
      *d -= 0.5;
    else
      *d = 0.0;
  }
}
