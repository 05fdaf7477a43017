#include "shell/frame_draw.h"

#include "hero/kezo.h"
#include "shell/globals.h"
#include "shell/kezo_app.h"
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

void DrawLevel(Screen& screen, Level& level) {
  const int vx = static_cast<int>(g_dViewX);
  const int vy = static_cast<int>(g_dViewY);
  bool listDrawn = false;
  for (const char* c = "123456789"; *c; ++c) {
    const char plane[2] = {*c, 0};
    level.look_at(vx, vy, Video::width, Video::height, plane, 1, 1);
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
  if (g_lpLevel && g_lpLevel->size > 0) DrawLevel(screen, *g_lpLevel);
  if (!g_fMenuMode && !m_fMapMode) DrawHud(screen, *this);
  CTheGame::ClearDisplayList();
  Video::release_screen(g_fReleaseMode4 ? 4 : 0);
  g_fReleaseMode4 = 0;
  Video::show_screen();
}

void CKezoApp::MapTick() {
  CTheGame::RunPass(g_lpPlatformMap, g_lpActorMap, nullptr);
  if (g_lpPlatformMap) g_lpPlatformMap->reset();
  if (g_lpActorMap) g_lpActorMap->reset();
}

void CKezoApp::ChooseMusic() {}
