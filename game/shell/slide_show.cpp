/*
 * Plays the intro and outro as a small state machine kept in the one SlideShow that Slides()
 * returns. SlideShowFrame serves a pending request by loading the list, then has DrawSlides draw
 * one frame of the current slide; countdown decides when the slide ends and index moves on. Once
 * index reaches count, the show is over and g_fIntro is cleared. The outro also scrolls a text
 * and, through EndOutro, puts the game back in its main menu.
 */
#include "shell/slide_show.h"

#include <cstring>

#include "base/camera.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "shell/kezo_app.h"
#include "vidrane/cmanager.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"


namespace {

void DeleteSprite(Sprite*& sprite) {
  delete sprite;
  // Nulling the pointer lets several paths release the same sprite in turn without deleting it
  // twice.
  sprite = nullptr;
}

int OpenShow(const char* file, const char* failure, SlideShow& show) {
  qelCIni ini('.', '=', '[', ']');
  // A file that does not open is data the player has (the reader's box named it and its
  // volume), not a fault of the program: a log line, and the show is skipped.
  if (!ini.Open(file)) {
    qelLOG('E', "%s", failure);
    // With no slides, index is not below count, so SlideShowFrame ends the show in the same frame.
    show.count = 0;
    return 0;
  }
  return ReadSlideList(ini, file, show);
}

}  // namespace

int g_fOutro = 0;

SlideShow& Slides() {
  static SlideShow show;
  return show;
}

void RequestOutro() {
  Slides().outroRequest = 1;
  g_fIntro = 1;
}

void ReleaseSlideSprites() {
  DeleteSprite(Slides().slide);
  DeleteSprite(Slides().scroll);
}

void SkipIntro() {
  SlideShow& show = Slides();
  show.introPending = 0;
  show.index = show.count = show.countdown = 0;
  DeleteSprite(show.slide);
  g_fIntro = 0;
}

// Slide 7 gives "12" (7 % 5 = 2, then 1) and slide 5 gives "10". The loop body runs before its
// test, so slide 0 gives "0" rather than an empty key.
std::string SlideKey(int i) {
  std::string key;
  do {
    key.insert(key.begin(), static_cast<char>('0' + i % 5));
    i /= 5;
  } while (i > 0);
  return key;
}

int ReadSlideList(qelCIni& ini, const char* file, SlideShow& show) {
  const int count = static_cast<int>(BoundedIniInt(ini, file, "Screen", "Amount", 0, 0, SlideShow::kMaxSlides));
  // Frames a slide is held: up to a few minutes.
  show.delay = static_cast<int>(BoundedIniInt(ini, file, "Screen", "Delay", 0, 0, 10000));
  for (int i = 0; i < count; ++i) {
    const std::string name = ini.GetString("ScreenNames", SlideKey(i).c_str(), "");
    if (name.size() > static_cast<std::size_t>(SlideShow::kMaxName))
      qelLOG('W', "the slide name \"%s\" is cut to %d characters", name.c_str(), SlideShow::kMaxName);
    std::strncpy(show.names[i], name.c_str(), SlideShow::kMaxName);
    // strncpy writes no terminator when the name has kMaxName characters or more.
    show.names[i][SlideShow::kMaxName] = 0;
  }
  show.count = count;
  return count;
}

int CKezoApp::LoadIntro() { return OpenShow("Intro.ini", "Nie moge otworzyc pliku Intro Ini", Slides()); }

int CKezoApp::LoadOutro() {
  const int count = OpenShow("Outro.ini", "Nie moge otworzyc pliku Outro Ini", Slides());
  // The intro leaves index at its own count, so the outro must start again from 0.
  Slides().index = 0;
  return count;
}

void CKezoApp::SlideShowFrame() {
  SlideShow& show = Slides();
  if (show.introPending) {
    show.outro = 0;
    show.count = LoadIntro();
    show.introPending = 0;
  } else if (show.outroRequest) {
    show.outro = 1;
    show.count = LoadOutro();
    show.countdown = 0;
    show.outroRequest = 0;
    g_fOutro = 1;
    g_fDragonDefeated = 1;
  }
  if (show.index < show.count) {
    const int delay = (!show.outro && show.index == 0) ? 2 * show.delay : show.delay;
    DrawSlides(show.index, delay);
  }
  // Tested after drawing, because DrawSlides may just have moved index past the last slide; the
  // show then ends in this frame.
  if (show.index >= show.count) {
    DeleteSprite(show.slide);
    show.countdown = 0;
    g_fIntro = 0;
  }
}

void CKezoApp::DrawSlides(int slideNumber, int delay) {
  SlideShow& show = Slides();
  if (slideNumber < 0 || slideNumber >= SlideShow::kMaxSlides) return;
  if (show.countdown == 0) {
    DeleteSprite(show.slide);
    show.slide = LoadSprite(show.names[slideNumber]);
    show.frame = 0;
    // One drawn frame for each phase, then the delay: with 8 phases and a delay of 20 the slide is
    // drawn 28 times, staying on phase 7 from the eighth. A slide that did not load counts as one
    // phase, so the show still moves on.
    show.countdown = (show.slide ? show.slide->phases : 1) + delay;
  }
  const int frames = show.slide ? show.slide->phases : 1;
  Screen& screen = *Video::get_screen();
  screen.origin(0, 0);
  if (show.slide && show.slide->frame_at(show.frame)) screen.draw(0, 0, *show.slide, show.frame, 0, 0);
  if (show.scroll && show.scrollRunning) {
    const Frame* first = show.scroll->frame_at(0);
    // The text climbs from 220 by a quarter per frame; with a bottom of 300 it stops once scrollY
    // is below -200. Until then countdown is put back to 100 each frame, so the slide cannot end,
    // nor EndOutro run, while the text is moving.
    if (first && 100.0f - show.scrollY <= first->bottom) {
      show.scrollY -= 0.25f;
      show.countdown = 100;
    }
    screen.draw(0, static_cast<int>(show.scrollY), *show.scroll, 0, 0, 0);
  }
  if (show.countdown == frames + delay)
    Video::release_screen(2);
  else if (show.countdown == 1)
    Video::release_screen(1);
  else
    Video::release_screen(0);
  Video::show_screen();
  // One frame before a slide's last. In an outro of 5 slides, slide 3 loads the text here, but it
  // moves and shows only with slide 4, since scrollRunning is set when slide 3 ends; slide 4 then
  // calls EndOutro at this same point.
  if (show.countdown == 2 && show.outro) {
    if (slideNumber == show.count - 2) {
      DeleteSprite(show.scroll);
      show.scroll = LoadSprite("SprOutroScrollText");
      show.scrollY = 220.0f;
      show.scrollRunning = 0;
    } else if (slideNumber == show.count - 1) {
      EndOutro();
    }
  }
  if (show.frame < frames - 1) ++show.frame;
  if (--show.countdown <= 0) {
    show.countdown = 0;
    show.scrollRunning = 1;
    ++show.index;
    DeleteSprite(show.slide);
  }
}

void CKezoApp::EndOutro() {
  SlideShow& show = Slides();
  DeleteSprite(show.scroll);
  show.scrollRunning = 0;
  m_fMapMode = 1;
  ReturnToMainMenu();
  if (g_lpCamera && g_lpKezo) {
    const CameraHero facts = g_lpKezo->CameraFacts();
    g_lpCamera->Follow(g_lpKezo->dX, g_lpKezo->dY, g_lpKezo->fFacingLeft, g_lpKezo->fHit, facts);
    g_lpCamera->Scroll(&g_dCameraX, &g_dCameraY, facts);
  }
  g_dCameraX = g_dCameraY = 0.0;
  // Runs after the camera calls above, so the view ends at minus the shake offset whatever they
  // computed; a hero with fHit set keeps the view as it is.
  if (!g_lpKezo || !g_lpKezo->fHit) {
    g_dViewX = -g_dShakeX;
    g_dViewY = -g_dShakeY;
  }
  // Keeps SlideShowFrame from loading the intro when it next runs.
  show.introPending = 0;
  ResetCollisionMapsAtView();
  g_fGoToMap = 0;
}
