#include "shell/frame_draw.h"

#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "hero/kezo.h"
#include "hostrel/hostrel.h"
#include "shell/globals.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

int g_fTransitionDone = 0;
int g_fTransitionRequest = 0;
int g_fCloseMenuAfterTransition = 0;
int g_fOpenMenuAfterTransition = 0;
int g_fHeartLost = 0;

namespace {

constexpr std::uint32_t kSky = 0xff203048u;

// The sorted display list, drawn in level coordinates through the screen's origin.
void DrawDisplayList(Screen& screen) {
  CTheGame::SortDisplay(0, CTheGame::nIloscDisplay - 1);
  for (int i = 0; i < CTheGame::nIloscDisplay; ++i) {
    const DisplayEntry& e = CTheGame::tabDisplay[i];
    screen.draw(e.nX, e.nY, *e.WskNaSpr, e.nFrame, 0, 0);
  }
}

// build: the look also offers records to their builders (map and menu; a game step builds
// in its own tick, so that a frame drawn or skipped changes nothing in play).
void DrawLevel(Screen& screen, Level& level, bool build) {
  const int vx = static_cast<int>(g_dViewX);
  const int vy = static_cast<int>(g_dViewY);
  bool listDrawn = false;
  for (const char* c = "123456789"; *c; ++c) {
    const char plane[2] = {*c, 0};
    level.look_at(vx, vy, Video::width, Video::height, plane, 1, 1, build);
    screen.origin(level.org_x, level.org_y);
    for (const std::uint16_t* n = level.visible(); *n; ++n) {
      const Lobject& o = level[*n];
      if (!o.is_hidden()) screen.draw(o.x, o.y, level.sprites.soper(o.sprite), o.frame, 0, 0);
    }
    if (*c - '0' == level.object_layer) {
      screen.origin(-vx, -vy);
      DrawDisplayList(screen);
      listDrawn = true;
    }
  }
  if (!listDrawn) {
    screen.origin(-vx, -vy);
    DrawDisplayList(screen);
  }
}

void DrawHud(Screen& screen, const CKezoApp& app) {
  screen.origin(0, 0);
  if (app.m_lpSprSerce)
    for (int i = 0; i < app.m_nHeartsShown; ++i) screen.draw(20 * (i + 1), 20, *app.m_lpSprSerce, 0, 0, 0);
  if (app.m_lpSprCyferki) {
    screen.draw(275, 20, *app.m_lpSprCyferki, 0, 0, 0);
    screen.draw(290, 20, *app.m_lpSprCyferki, 0, 0, 0);
  }
}

}  // namespace

void CKezoApp::Draw() {
  g_fIntro = 0;  // no slide shows yet: the intro ends with the first frame
  Screen& screen = *Video::get_screen();
  screen.origin(0, 0);
  screen.fill(kSky);
  const bool inGame = !g_fMenuMode && !m_fMapMode;
  if (g_lpLevel && g_lpLevel->size > 0) DrawLevel(screen, *g_lpLevel, !inGame);
  if (inGame) DrawHud(screen, *this);
  CTheGame::ClearDisplayList();
  // The first frame after a level's set-up ends its transition, and the game plays on.
  g_fTransitionDone = 0;
  Video::release_screen(g_fReleaseMode4 ? 4 : 0);
  g_fReleaseMode4 = 0;
  Video::show_screen();
}

void CKezoApp::MapTick() {
  // The map level's entrances and paths enter the collision maps when the level looks at
  // the view (a frame's look, or this one, so that a tick never finds them missing).
  if (g_lpPlatformMap) g_lpPlatformMap->reset();
  if (g_lpActorMap) g_lpActorMap->reset();
  const int ox = -static_cast<int>(g_dViewX - 320);
  const int oy = -static_cast<int>(g_dViewY - 200);
  if (g_lpPlatformMap) g_lpPlatformMap->origin(ox, oy);
  if (g_lpActorMap) g_lpActorMap->origin(ox, oy);
  if (g_lpLevel && g_lpLevel->size > 0)
    g_lpLevel->look_at(static_cast<int>(g_dViewX), static_cast<int>(g_dViewY), Video::width, Video::height,
                       "123456789", 0, 0);
  if (g_lpWalker) WalkerKeys(*g_lpWalker);
  CTheGame::RunPass(g_lpPlatformMap, g_lpActorMap, nullptr);
  if (g_lpMap) g_lpMap->UpdatePaths(-1);
  // The switch: the walker entered an entry with a level.
  if (g_lpWalker && g_lpWalker->m_fEnterRequest && g_lpMap) {
    g_lpWalker->m_fEnterRequest = 0;
    g_lpMap->m_nPreviousEntry = g_lpMap->m_nCurrentEntry;
    g_lpMap->m_nCurrentEntry = g_lpWalker->m_nChosenEntry;
    if (g_lpWalker->m_nChosenEntry != 0) g_lpWalker->m_fSelectionMode = 0;
    fLevelNext = 1;
  }
}

void CKezoApp::WalkerKeys(CKezoOnTheMap& walker) {
  Cmanager* platforms = g_lpPlatformMap;
  if (walker.m_fSelectionMode) {
    int mx = g_nMouseX, my = g_nMouseY;
    Mouse::get_xy(&mx, &my);
    walker.SetPositionInt(mx, my);
    if (Mouse::struck(1)) walker.Enter();
    if (Kbd::struck(76) || Kbd::struck(68) || Joy::struck(-1, g_nJoyLeft) || Joy::struck(-1, g_nJoyDown))
      walker.GoLeft(platforms, &mx, &my);
    if (Kbd::struck(82) || Kbd::struck(85) || Joy::struck(-1, g_nJoyRight) || Joy::struck(-1, g_nJoyUp))
      walker.GoRight(platforms, &mx, &my);
    if (Kbd::struck(32) || Kbd::struck(64) || Kbd::struck(69) || Joy::struck(-1, g_nJoyPunch)) walker.Enter();
    g_nMouseX = mx;
    g_nMouseY = my;
    Mouse::goto_xy(mx, my);
    return;
  }
  int x = 0, y = 0;
  auto key = [](int code, int joy) { return Kbd::press(code) || Kbd::struck(code) || Joy::press(-1, joy) || Joy::struck(-1, joy); };
  if (key(76, g_nJoyLeft)) walker.GoLeft(platforms, &x, &y);
  if (key(82, g_nJoyRight)) walker.GoRight(platforms, &x, &y);
  if (key(85, g_nJoyUp)) walker.GoUp(platforms, &x, &y);
  if (key(68, g_nJoyDown)) walker.GoDown(platforms, &x, &y);
  if (Kbd::press(32) || Kbd::struck(32) || Kbd::press(64) || Kbd::struck(64) || Kbd::press(69) || Kbd::struck(69) ||
      Joy::press(-1, g_nJoyPunch) || Joy::struck(-1, g_nJoyPunch))
    walker.Enter();
}

void CKezoApp::ChooseMusic() {}
