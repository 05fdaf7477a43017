#include "shell/frame_draw.h"

#include <algorithm>

#include "base/entry_sort.h"
#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/map_owners.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "hostrel/hostrel.h"
#include "korvel_Ini.h"
#include "objects/cloud_manager.h"
#include "shell/demo_record.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/menu_requests.h"
#include "shell/slide_show.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

// What shows where no plane covers the view.
constexpr std::uint32_t kSky = 0xff203048u;

int ViewX() { return static_cast<int>(g_dViewX); }
int ViewY() { return static_cast<int>(g_dViewY); }

// The menu item (level mode) under the mouse, in the actors' map, while the mouse steers.
void HoverMenu(const CKezoApp& app) {
  if (!g_lpMenu || !app.m_fMouseMode || !g_lpActorMap) return;
  // The menu's items are written into the map in screen coordinates.
  if (const int item = CMenuKezo::ItemAt(g_lpActorMap, g_nMouseX, g_nMouseY)) g_lpMenu->SetHoveredItem(item);
}

void DrawCursor(Screen& screen, const CKezoApp& app) {
  if (!app.m_lpSprKursorMyszy || !app.m_lpSprKursorMyszy->frame_at(app.m_nCursorFrame)) return;
  screen.origin(0, 0);
  screen.draw(g_nMouseX, g_nMouseY, *app.m_lpSprKursorMyszy, app.m_nCursorFrame, 0, 0);
}

// On the map, while a game runs and the menu is down: every entrance's highlight is hidden
// but the one under the mouse, whose frame becomes the walker's stop.
void HighlightEntrance(Level& level) {
  if (!g_lpMap) return;
  const auto valid = [&](int n) { return n > 0 && n < level.size; };
  for (int e = 0; e < CMap::kMaxEntries; ++e) {
    const CLevelEntrance* entrance = g_lpMap->Entrance(e);
    if (!entrance || !valid(entrance->nLevelObject)) continue;
    level[entrance->nLevelObject].view |= Lobject::view_hidden;
    level.update(entrance->nLevelObject);
  }
  Buildable* owner = g_lpActorMap ? g_lpActorMap->check(ViewX() + g_nMouseX, ViewY() + g_nMouseY) : nullptr;
  auto* hovered = static_cast<CTheGame*>(owner);
  if (!hovered || !(hovered->GetFlags() & kKindMapEntrance)) return;
  const int n = static_cast<CLevelEntrance*>(hovered)->nLevelObject;
  if (!valid(n)) return;
  level[n].view &= static_cast<std::uint16_t>(~Lobject::view_hidden);
  level.update(n);
  if (g_lpWalker) g_lpWalker->SetStopFromLevel(level[n].frame);
}

}  // namespace

void DrawDisplayList(Screen& screen) {
  // Sorted apart from the list, which keeps its order: what the tick entered first, what
  // this frame enters after it (see CKezoApp::Draw).
  static DisplayEntry sorted[kDisplayMax];
  const int n = CTheGame::nIloscDisplay;
  std::copy(CTheGame::tabDisplay, CTheGame::tabDisplay + n, sorted);
  SortEntriesByPriority(sorted, 0, n - 1);
  for (int i = 0; i < n; ++i) {
    const DisplayEntry& e = sorted[i];
    if (e.WskNaSpr) screen.draw(e.nX, e.nY, *e.WskNaSpr, e.nFrame, 0, 0);
  }
}

void DrawLevelPlanes(Screen& screen, Level& level, bool build) {
  const int vx = ViewX();
  const int vy = ViewY();
  bool listDrawn = false;
  for (const char* c = "123456789"; *c; ++c) {
    const char plane[2] = {*c, 0};
    const bool objects = *c - '0' == level.object_layer;
    m_current_plane = *c - '1';
    if (objects) {
      // The objects' plane is looked at with a view's margin all round, as the maps are built.
      level.look_at(vx - Video::width, vy - Video::height, 3 * Video::width, 3 * Video::height, plane, 1, 1, build);
      screen.origin(-vx, -vy);
    } else {
      level.look_at(vx, vy, Video::width, Video::height, plane, 1, 1, build);
      screen.origin(level.org_x, level.org_y);
    }
    for (const std::uint16_t* n = level.visible(); *n; ++n) {
      const Lobject& o = level[*n];
      if (!o.is_hidden()) screen.draw(o.x, o.y, level.sprites.soper(o.sprite), o.frame, 0, 0);
    }
    if (g_lpCloudManager) g_lpCloudManager->Draw(&screen);
    if (objects) {
      DrawDisplayList(screen);
      listDrawn = true;
    }
  }
  // A level without a valid objects' plane still shows its objects, in front.
  if (!listDrawn) {
    screen.origin(-vx, -vy);
    DrawDisplayList(screen);
  }
}

void CKezoApp::Draw() {
  if (g_fDemoRecord || m_fDemoPlay) ++g_nNumberOfFrame;
  // What this frame enters into the display list for itself (the dying hero's step) is
  // drawn by this frame at most; unless the frame fills the list anew (a level loaded, the
  // menu opened), the next frames draw the tick's list as it stands.
  const int listed = CTheGame::nIloscDisplay;
  const long fills = CTheGame::nDisplayFills;
  DrawFrame();
  if (CTheGame::nDisplayFills == fills && CTheGame::nIloscDisplay > listed) CTheGame::nIloscDisplay = listed;
}

void CKezoApp::DrawFrame() {
  if (g_fIntro) {
    SlideShowFrame();
    return;
  }
  Screen& screen = *Video::get_screen();
  const bool levelMode = !m_fMapMode;
  if (!g_fTransitionRunning && !g_fMenuMode) {
    screen.origin(0, 0);
    screen.fill(kSky);
    if (g_lpLevel && g_lpLevel->size > 0) DrawLevelPlanes(screen, *g_lpLevel, !levelMode);
  }
  if (g_fMenuMode) {
    // The menu enters its pictures in screen coordinates, over the level or the map.
    screen.origin(0, 0);
    DrawDisplayList(screen);
    HoverMenu(*this);
  }
  if (levelMode) {
    if (g_fMenuMode) DrawCursor(screen, *this);
    DrawHud(&screen);
  } else {
    if (!g_fMenuMode && m_fGameStarted && g_lpLevel && g_lpLevel->size > 0) HighlightEntrance(*g_lpLevel);
    DrawCursor(screen, *this);
    DrawMap(&screen);
  }
  if (g_lpMenu && g_lpMenu->m_fCloseRequest) CloseMenu();
}

void CKezoApp::DrawMap(Screen* /*screen*/) {
  if (!g_fTransitionRequest) {
    if (g_fTransitionDone) {
      Video::release_screen(2);
      g_fTransitionDone = 0;
    } else if (g_fReleaseMode4) {
      Video::release_screen(4);
      g_fReleaseMode4 = 0;
    } else {
      Video::release_screen(0);
    }
    Video::show_screen();
    return;
  }
  int mx = 160, my = 100;
  if (g_lpWalker && !g_lpWalker->m_fSelectionMode) {
    const int stop = g_lpWalker->m_nStop;
    if (stop >= 0 && stop < CKezoOnTheMap::kStops) {
      mx = g_lpWalker->m_anStops[stop][0];
      my = g_lpWalker->m_anStops[stop][1];
    }
  }
  g_nMouseX = mx;
  g_nMouseY = my;
  Mouse::goto_xy(mx, my);
  Video::release_screen(1);
  Video::show_screen();
  g_fTransitionRequest = 0;
  g_fTransitionDone = 1;
  // What waited for the end of the transition.
  OpenMenuAfterTransition();
  ServeGameRequests();
}

void CKezoApp::MapTick() {
  // The map level's entrances and paths enter the collision maps when the level looks at
  // the view (a frame's look, or this one, so that a tick never finds them missing).
  ResetCollisionMapsAtView();
  if (g_lpLevel && g_lpLevel->size > 0)
    g_lpLevel->look_at(static_cast<int>(g_dViewX), static_cast<int>(g_dViewY), Video::width, Video::height,
                       "123456789", 0, 0);
  if (g_lpWalker) WalkerKeys(*g_lpWalker);
  CTheGame::RunPass(g_lpPlatformMap, g_lpActorMap, nullptr);
  if (g_lpMap) g_lpMap->UpdatePaths(-1);
  // The walker entered an entry with a level: the switch, with a transition. GoToMap serves
  // it (the walker's place kept as the map level's start, the entries moved on, the main
  // map saved) and clears the walker's request.
  if (g_lpWalker && g_lpWalker->m_fEnterRequest && !g_fGoToMap) {
    g_fGoToMap = 1;
    g_fTransitionRequest = 1;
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
