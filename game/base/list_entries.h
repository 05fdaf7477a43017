// The entries of the run list and the display list, and the sizes of both tables.
#pragma once

class CTheGame;
class Sprite;

// One object taking part in the ticks. Entries are moved by value when the list is sorted.
struct RunEntry {
  int Prior;           // run priority, >= 0; lower runs first; kRunParked = parked
  int nFlag;           // 1: permanent, a forced park leaves it alone; 0: ordinary
  int nX;              // position for the wake test, refreshed whenever Run returns a new priority
  int nY;
  Sprite* lpSprite;    // its first frame's box is the wake test's box; set on entry
  int nFrame;          // frame given on entry; kept, not used by the list
  CTheGame* lpObject;  // the object; null only in a slot that was just vacated
};

// One sprite to draw in the current frame.
struct DisplayEntry {
  int Prior;           // > 0; lower is drawn first (further back)
  int nX;              // level position the sprite is drawn at
  int nY;
  Sprite* WskNaSpr;    // never null
  int nFrame;
  int nValue;          // the caller's extra value; the drawing does not use it
};

constexpr int kRunMax = 5000;
constexpr int kDisplayMax = 10000;
// The run priority of a parked object: sorted last and not run.
constexpr int kRunParked = 1000000;
// The usual margins of the park and wake tests.
constexpr double kParkMarginX = 270.0;
constexpr double kParkMarginY = 150.0;
// Display priority of shadows.
constexpr int kDisplayShadow = 3;
