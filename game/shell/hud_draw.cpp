// The heads-up display and the screen transitions of level and menu mode, and the end of
// each frame (its release mode and its showing).
#include "base/globals.h"
#include "base/sprite_frames.h"
#include "creatures/native_manager.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "objects/obelisk_manager.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/menu_requests.h"
#include "shell/music_choice.h"
#include "sound/sound_ruler.h"
#include "texts/draw_texts.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

// Frames of the heart sprite: 0 is full, 30 empty, 0 to 32 the emptying, and kHeartFillStart to
// the last the filling.
constexpr int kFullHeart = 0;
constexpr int kEmptyHeart = 30;
constexpr double kHeartEmptied = 32.0;    // losing runs from 0 to here
constexpr int kHeartBankTicks = 90;

// HUD sprites go to screen point (sx, sy): level point view + (sx, sy) under origin -view.
struct HudPen {
  Screen& screen;
  int vx, vy;
  // Adding the view undoes the origin: with view x 500, sx 20 gives 520 - 500 = screen 20. A null
  // sprite or a missing frame draws nothing.
  void Draw(const Sprite* sprite, int frame, double sx, double sy) const {
    if (sprite && sprite->frame_at(frame))
      screen.draw(vx + static_cast<int>(sx), vy + static_cast<int>(sy), *sprite, frame, 0, 0);
  }
};

int HeroHearts() { return g_lpKezo ? g_lpKezo->nHearts : 0; }

void PlayJingle(const char* label) {
  KezoSoundRuler::PlaySound(AppSound(label), 60, 20, g_nFxSource, KezoSoundRuler::mode_once, 0);
}

// Steps of 5 pixels, 64 across and 40 down, span 320 x 200 from the screen's top left corner.
void CoverWithBlackSquares(const HudPen& pen, const Sprite* square) {
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 40; ++j) pen.Draw(square, 0, 5 * i, 5 * j);
}

void DrawHero(Screen& screen) {
  const CKezo* hero = g_lpKezo;
  if (!hero || !hero->lpBodySprite) return;
  screen.origin(-static_cast<int>(g_dViewX), -static_cast<int>(g_dViewY));
  const int frames = SpriteFrames(hero->lpBodySprite);
  // The modulo wraps the running counter into the sprite's frames: with 8 frames, 19 gives frame
  // 3.
  screen.draw(static_cast<int>(hero->dX), static_cast<int>(hero->dY) + 2, *hero->lpBodySprite, hero->nCounter % frames,
              0, 0);
}

}  // namespace

// Draws the full hearts, then either the hearts being gained or the empty slots up to the bank, so
// the empty slots are hidden while a gain runs.
void CKezoApp::DrawHearts(Screen& screen) {
  const HudPen pen{screen, static_cast<int>(g_dViewX), static_cast<int>(g_dViewY)};
  const Sprite* heart = m_lpSprSerce;
  for (int i = 1; i <= m_nHeartsShown; ++i) pen.Draw(heart, kFullHeart, 20 * i, 20);
  if (g_nHeartsGained > 0) {
    for (int i = m_nHeartsShown + 1; i <= m_nHeartsShown + g_nHeartsGained; ++i)
      pen.Draw(heart, static_cast<int>(m_dHeartFillPhase), 20 * i, 20);
    // The phase equals the start value only in the gain's first frame, so the jingle plays once;
    // half steps then hold each picture for two frames.
    if (m_dHeartFillPhase == kHeartFillStart) PlayJingle("SndBottleIn");
    m_dHeartFillPhase += 0.5;
    if (!heart || m_dHeartFillPhase >= heart->phases) {
      // Takes the hero's own count instead of adding the gain, so the display falls back in line
      // with it.
      m_nHeartsShown = HeroHearts();
      m_dHeartFillPhase = kHeartFillStart;
      g_nHeartsGained = 0;
    }
    return;
  }
  const int bank = g_lpKezo ? g_lpKezo->nHeartBank : m_nHeartsShown;
  int lastEmpty = bank;
  if (g_fHeartBankGained) {
    // The new bottle flies from where it was taken to the last slot.
    const int tick = g_nHeartBankTime < 0 ? 0 : (g_nHeartBankTime > kHeartBankTicks ? kHeartBankTicks : g_nHeartBankTime);
    // The cosine of the tick in degrees shrinks the offset: whole at tick 0, half at 60, none at
    // 90, where the bottle sits in its slot.
    pen.Draw(heart, kEmptyHeart, g_dHeartBankSlotX + g_dHeartBankX * m_adCos[tick],
             g_dHeartBankSlotY + g_dHeartBankY * m_adCos[tick]);
    // The flying bottle's slot is left out of the loop below, or it would show twice.
    --lastEmpty;
    if (++g_nHeartBankTime > kHeartBankTicks) g_fHeartBankGained = 0;
  }
  for (int i = m_nHeartsShown + 1; i <= lastEmpty; ++i) pen.Draw(heart, kEmptyHeart, 20 * i, 20);
}

// Plays 64 frames (0 to 32 by 0.5) and then ends the transition; with no heart shown it ends in
// the first call.
void CKezoApp::DrawLosingHeart(Screen& screen) {
  const HudPen pen{screen, static_cast<int>(g_dViewX), static_cast<int>(g_dViewY)};
  for (int i = 1; i < m_nHeartsShown; ++i) pen.Draw(m_lpSprSerce, kFullHeart, 20 * i, 20);
  if (m_nHeartsShown > 0) {
    if (m_dHeartLossPhase == 0.0) PlayJingle("SndBottleOut");
    pen.Draw(m_lpSprSerce, static_cast<int>(m_dHeartLossPhase), 20 * m_nHeartsShown, 20);
    m_dHeartLossPhase += 0.5;
  }
  if (m_nHeartsShown <= 0 || m_dHeartLossPhase >= kHeartEmptied) {
    m_dHeartLossPhase = 0.0;
    m_nHeartsShown = HeroHearts();
    g_fTransitionRunning = 0;
    g_fTransitionDone = 1;
  }
}

void CKezoApp::DrawHud(Screen* screenPtr) {
  Screen& screen = *screenPtr;
  const int vx = static_cast<int>(g_dViewX);
  const int vy = static_cast<int>(g_dViewY);
  const HudPen pen{screen, vx, vy};
  screen.origin(-vx, -vy);
  if (g_fTransitionRunning) {
    CoverWithBlackSquares(pen, m_lpSprBlackSquare);
    for (int i = 0; i < CTheGame::nIloscRun; ++i)
      if (CTheGame::tabRun[i].nFlag == 0 && CTheGame::tabRun[i].lpObject) CTheGame::tabRun[i].lpObject->Silence();
    DrawLosingHeart(screen);
  } else {
    DrawHearts(screen);
  }
  if (!g_fMenuMode) {
    pen.Draw(m_lpSprSecretDescription, 0, 10, 30);
    pen.Draw(m_lpSprSecretDigits, g_nSecretsFound, 45, 30);
    pen.Draw(m_lpSprSecretSlash, 0, 50, 30);
    pen.Draw(m_lpSprSecretDigits, g_nSecretsTotal, 55, 30);
    if (g_lpKezo) {
      pen.Draw(m_lpSprCyferki, g_lpKezo->nCoinsTens, 275, 20);
      pen.Draw(m_lpSprCyferki, g_lpKezo->nCoinsUnits, 290, 20);
      if (!g_lpKezo->fHit) pen.Draw(m_lpSprFoodBar, static_cast<int>(g_lpKezo->dFood), g_nFoodIndicatorX, g_nFoodIndicatorY);
    }
    if (g_lpDrawTexts) g_lpDrawTexts->Draw(screen, vx, vy);
    if (g_lpNativeManager) g_lpNativeManager->DrawScroll(&screen);
    if (g_lpObeliskManager) {
      // Set again so that this scroll starts from the view, whatever origin the calls above left.
      screen.origin(-vx, -vy);
      g_lpObeliskManager->DrawScroll(&screen);
    }
  }
  // Either branch releases and shows the frame, so nothing more may be drawn for it after this
  // point.
  if (g_fTransitionRequest)
    ServeTransitionRequest(screen);
  else
    ReleaseFrame(screen);
}

void CKezoApp::ServeTransitionRequest(Screen& screen) {
  const HudPen pen{screen, static_cast<int>(g_dViewX), static_cast<int>(g_dViewY)};
  if (!g_fDying) g_fTransitionRunning = 0;
  // g_fHeartLost stays set here: the losing heart plays in the following frames, and ReleaseFrame
  // clears the flag when it brings the level back.
  if (g_fHeartLost) {
    Video::release_screen(3);
    g_fTransitionRequest = 0;
    DrawHearts(screen);
    Video::show_screen();
    g_fTransitionRunning = 1;
    return;
  }
  if (g_fDying) {
    // The fade takes one frame, and the frames after it use the other branch. Neither branch
    // clears the request, so the next frame is served here again.
    if (g_fDeathFade) {
      g_fDeathFade = 0;
      g_fTransitionRunning = 1;
      Video::release_screen(3);
      CoverWithBlackSquares(pen, m_lpSprBlackSquare);
      for (int i = 1; i <= 29; ++i) pen.Draw(m_lpSprSerce, kFullHeart, 20 * i, 20);
      Video::show_screen();
    } else {
      g_fTransitionRunning = 1;
      g_fTransitionDone = 0;
      DrawHero(screen);
      if (g_lpKezo) g_lpKezo->Run(g_lpPlatformMap, g_lpActorMap);
      Video::release_screen(0);
      Video::show_screen();
    }
  } else {
    // The transition ends.
    g_fTransitionRequest = 0;
    g_fTransitionRunning = 0;
    g_fTransitionDone = 1;
    const bool relocating = g_lpKezo && g_lpKezo->fRelocate;
    // No hero is drawn when the place is about to change or in menu mode. A cleared
    // g_fDrawHeroAtTransitionEnd skips him for one transition and is then set again.
    if (!relocating && !fLevelNext && !g_fMenuMode) {
      if (g_fDrawHeroAtTransitionEnd)
        DrawHero(screen);
      else
        g_fDrawHeroAtTransitionEnd = 1;
    }
    Video::release_screen(1);
    Video::show_screen();
    OpenMenuAfterTransition();
  }
  CloseMenuAfterTransition();
}

void CKezoApp::ReleaseFrame(Screen& screen) {
  if (g_fTransitionRunning) {
    Video::release_screen(0);
  } else if (!g_fTransitionDone) {
    Video::release_screen(g_fReleaseMode4 ? 4 : 0);
    g_fReleaseMode4 = 0;
  } else if (!g_fHeartLost) {
    // g_fTransitionDone is cleared right after, so this release mode is used for one frame per
    // transition.
    Video::release_screen(2);
    g_fTransitionDone = 0;
  } else {
    // After a lost heart the level comes back through black, drawn afresh.
    g_fHeartLost = 0;
    Video::release_screen(3);
    // build is false because this only redraws the level; no records are offered to builders.
    if (g_lpLevel && g_lpLevel->size > 0) DrawLevelPlanes(screen, *g_lpLevel, false);
    g_fTransitionDone = 0;
  }
  Video::show_screen();
}
