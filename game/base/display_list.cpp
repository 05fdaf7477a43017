// The display list: every sprite to draw with its priority, filled by a tick and drawn by
// each frame until the next one.
#include <algorithm>

#include "base/entry_sort.h"
#include "base/the_game.h"
#include "korvel_Diag.h"

DisplayEntry CTheGame::tabDisplay[kDisplayMax];
int CTheGame::nIloscDisplay = 0;
long CTheGame::nDisplayFills = 0;

namespace {
DisplayEntry g_aDisplayAside[kDisplayMax];
int g_nDisplayAside = 0;
}  // namespace

int CTheGame::WpiszSieDoDisplay(int Prior, int x, int y, Sprite* WskNaSpr, int frame, int value) {
  [[maybe_unused]] static const char kNegative[] =
      "UWAGA!!! CTheGame::WpiszSieDoDisplay: wpisano obiekt o ujemnyp priorytecie wyświetlania!!!";
  static const char kFull[] =
      "UWAGA!!! CTheGame::WpiszSieDoDisplay: nIloscDisplay - osiagnela wartosc maksymalna!!!";
  static const char kNoSprite[] = "UWAGA!!! CTheGame::WpiszSieDoDisplay: Nulowy sprajt!!!";
  qelCHECK_TEXT(Prior > 0, "Prior>0", kNegative, qelMsgAssertionFailed);
  // A full table or a missing sprite is refused in every build: nothing is written past the
  // table, and the drawing never meets an entry without a sprite.
  if (nIloscDisplay < 0 || nIloscDisplay >= kDisplayMax) {
    qelCHECK_TEXT(false, "nIloscDisplay<10000", kFull, qelMsgAssertionFailed);
    qelLOG('E', "%s (entry refused)", kFull);
    return -1;
  }
  if (!WskNaSpr) {
    qelCHECK_TEXT(false, "WskNaSpr", kNoSprite, qelMsgAssertionFailed);
    qelLOG('E', "%s (entry refused)", kNoSprite);
    return -1;
  }
  const int place = nIloscDisplay++;
  tabDisplay[place] = DisplayEntry{Prior, x, y, WskNaSpr, frame, value};
  return place;
}

void CTheGame::SortDisplay(int first, int last) { SortEntriesByPriority(tabDisplay, first, last); }

void CTheGame::ClearDisplayList() {
  nIloscDisplay = 0;
  ++nDisplayFills;
}

void CTheGame::SetDisplayListAside() {
  std::copy(tabDisplay, tabDisplay + nIloscDisplay, g_aDisplayAside);
  g_nDisplayAside = nIloscDisplay;
}

void CTheGame::TakeDisplayListBack() {
  std::copy(g_aDisplayAside, g_aDisplayAside + g_nDisplayAside, tabDisplay);
  nIloscDisplay = g_nDisplayAside;
  ++nDisplayFills;
}
