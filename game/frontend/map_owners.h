// The collision owners of the overworld map: one per map entry's entrance (written into
// the actor map) and one per path of the map level shown (written into the platform map).
#pragma once
#include "base/the_game.h"

class Sprite;

// Kind bits of the map's owners, as the walker and the path opening tell them apart.
constexpr int kKindMapPath = 0x1000000;
constexpr int kKindMapEntrance = 0x2000000;

class CLevelEntrance : public CTheGame {
 public:
  explicit CLevelEntrance(int entry) {
    nKindFlags = kKindMapEntrance;
    nIndex = entry;
  }
  ~CLevelEntrance() override = default;

  int fVisible = 0;     // the entrance was not locked when it was built
  int nLevelObject = 0; // its level object; -100 = not built in the map level shown
  int fSecondFlag = 0;  // bit 4 of its flag byte
};

class CLevelPath : public CTheGame {
 public:
  CLevelPath() { nKindFlags = kKindMapPath; }
  ~CLevelPath() override = default;

  bool IsFree() const { return nX == 0 && nY == 0; }

  Sprite* lpSprite = nullptr;  // the map level's sprite of the path, not owned
  int nFrame = 0;
  int nX = 0;
  int nY = 0;
  int fDone = 0;       // its opening animation has ended
  int fOpened = 0;     // the walker may walk on it
  int nTimeLeft = 0;   // ticks until the next frame
  int nFrameDelay = 0;
  int fFromLowest = 0;
  int fFromHighest = 0;
  int fFromAny = 0;
  int nLevelObject = 0;
};
