// The intro and outro slide shows: full-screen animated slides listed in "Intro.ini" and
// "Outro.ini" ([Screen] Amount and Delay, [ScreenNames] keys counted in base 5), each played
// once and held for the delay (the intro's first slide twice as long). The outro's
// second-last slide carries a scrolling text; its last slide leads back to the main menu.
// The show runs in the frame drawing while g_fIntro is set.
#pragma once
#include <string>

class qelCIni;
class Sprite;

extern int g_fOutro;  // [0] the outro is running (set when it loads; the level load clears it)
// g_fDragonDefeated (set with the outro, and by the last boss) lives with the level-flow globals.

struct SlideShow {
  static constexpr int kMaxSlides = 10;
  static constexpr int kMaxName = 99;
  char names[kMaxSlides][kMaxName + 1] = {};
  int count = 0;
  int delay = 0;
  int index = 0;
  Sprite* slide = nullptr;  // owned, one per slide
  int frame = 0;
  int countdown = 0;        // drawn frames left of the current slide
  int introPending = 1;
  int outroRequest = 0;
  int outro = 0;            // the show running is the outro
  Sprite* scroll = nullptr; // owned: the outro's scrolling text
  float scrollY = 0.0f;
  int scrollRunning = 0;
};

// The state of the shows (one per program).
SlideShow& Slides();

// The outro's entry point, for the map's save after the last boss: the outro starts with the
// next drawn frame.
void RequestOutro();
// No intro (scripted runs and tests): the game starts in its menu at once.
void SkipIntro();
// The sprites of a show given back (the application's end).
void ReleaseSlideSprites();
// The show's slide count from a reader of "Intro.ini" or "Outro.ini" (named file in the
// log); names copied into show (at most kMaxSlides, each cut to kMaxName characters; more
// are reported).
int ReadSlideList(qelCIni& ini, const char* file, SlideShow& show);
// The [ScreenNames] key of slide i: i in base 5.
std::string SlideKey(int i);
