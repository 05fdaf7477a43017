// The run list: every object that takes part in the current tick, sorted by priority each
// tick; parked objects sort last, wake when they come back into view and are handed back to
// the level when their countdown runs out.
#include <vidrane/sprite.h>

#include "base/entry_sort.h"
#include "base/the_game.h"
#include "korvel_Diag.h"

RunEntry CTheGame::tabRun[kRunMax];
int CTheGame::nIloscRun = 0;

int CTheGame::WpiszSieDoRun(int Prior, int x, int y, Sprite* sprite, int frame, CTheGame* object,
                            int flag) {
  [[maybe_unused]] static const char kNegative[] =
      "UWAGA!!! CTheGame::WpiszSieDoRun: wpisano obiekt o ujemnym priorytecie obliczania!!!";
  static const char kFull[] =
      "UWAGA!!! CTheGame::WpiszSieDoRun: nIloscRun - osiagnela wartosc maksymalna!!!";
  qelCHECK_TEXT(Prior >= 0, "Prior>=0", kNegative, qelMsgAssertionFailed);
  // A full table or a missing object is refused in every build: nothing is written past the
  // table, and the run pass never meets an entry without an object.
  if (nIloscRun < 0 || nIloscRun >= kRunMax) {
    qelCHECK_TEXT(false, "nIloscRun<5000", kFull, qelMsgAssertionFailed);
    qelLOG('E', "%s (entry refused)", kFull);
    return -1;
  }
  if (!object) {
    qelCHECK_TEXT(false, "object", "CTheGame::WpiszSieDoRun: no object", qelMsgAssertionFailed);
    qelLOG('E', "CTheGame::WpiszSieDoRun: no object (entry refused)");
    return -1;
  }
  const int place = nIloscRun++;
  tabRun[place] = RunEntry{Prior, flag, x, y, sprite, frame, object};
  return place;
}

void CTheGame::SortRun(int first, int last) { SortEntriesByPriority(tabRun, first, last); }

void CTheGame::ParkAndWake() {
  for (int i = nIloscRun - 1; i >= 0 && tabRun[i].Prior == kRunParked; --i) {
    RunEntry& entry = tabRun[i];
    CTheGame* object = entry.lpObject;
    if (object->nParkCountdown > 0) {
      --object->nParkCountdown;
      if (IsOnScreen(entry.lpSprite, entry.nX, entry.nY, kParkMarginX, kParkMarginY))
        entry.Prior = object->WakeUp();
      continue;
    }
    object->WakeUp();
    object->ReturnToLevel();
    // The last entry takes its place; it was visited already, the walk going backwards.
    const int last = nIloscRun - 1;
    if (i != last) entry = tabRun[last];
    tabRun[last].lpObject = nullptr;
    nIloscRun = last;
  }
}

void CTheGame::ForcedPark() {
  for (int i = 0; i < nIloscRun; ++i) {
    RunEntry& entry = tabRun[i];
    if (!entry.lpObject || entry.nFlag != 0) continue;
    entry.lpObject->Silence();
    entry.Prior = kRunParked;
    entry.lpObject->nParkCountdown = 0;
  }
  SortRun(0, nIloscRun - 1);
  ParkAndWake();
}

void CTheGame::RunPass(Cmanager* platforms, Cmanager* actors, AfterRun afterRun) {
  SortRun(0, nIloscRun - 1);
  ParkAndWake();
  // The count is read again for every entry: what a Run enters before the first parked
  // entry runs in this pass too.
  for (int i = 0; i < nIloscRun && tabRun[i].Prior != kRunParked; ++i) {
    CTheGame* object = tabRun[i].lpObject;
    const int priority = object->Run(platforms, actors);
    if (priority != 0) {
      tabRun[i].Prior = priority;
      tabRun[i].nX = static_cast<int>(object->x);
      tabRun[i].nY = static_cast<int>(object->y);
    }
    if (afterRun) afterRun(*object, platforms);
  }
}
