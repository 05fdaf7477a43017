// The ring of three level records that arms a shooting creature: the creature's record
// links to the shot's start (its sprite is the missile's), that one to a point that gives
// the missile's velocity (reached in 8 ticks), and that one back to the creature's record.
#pragma once

class Level;
class Sprite;

struct SShotRing {
  Sprite* sprite = nullptr;           // the missile's; null when the ring breaks before it
  double startX = 0.0, startY = 0.0;  // the shot's start
  double offsetX = 0.0, offsetY = 0.0;  // its whole-pixel distances from the creature
  double vx = 0.0, vy = 0.0;          // an eighth of the way from the start to the aim, y up
};

// Reads the ring from record n of the level, the creature standing at (x, y). A link
// that is no record of the level is reported and ends the reading; a third link that does
// not come back to (x, y) is reported with unlinkedFormat (given the reached record's x
// and y) and what was read is kept. Returns 1 when the whole ring was sound.
int ReadShotRing(Level* level, int n, double x, double y, const char* unlinkedFormat, SShotRing* ring);
