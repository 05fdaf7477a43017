// What the probes of one collision pass found (kezo_collisions.cpp): the owner and kind under
// each probe point around the hero's feet (dX, dY), the body's sweep they shortened, and the
// kinds the later steps test. Lives for one pass; nothing of it is kept between ticks.
#pragma once

class CTheGame;

struct KezoProbes {
  struct Found {
    CTheGame* owner = nullptr;
    int kind = 0;
    void Set(CTheGame* o);
    void Drop() { Set(nullptr); }
  };

  // Actors' map, beside the body (feet - 8; the point at feet - 4).
  Found sideL, sideR, sideC, sidePoint;
  // Shelves' map: head (-40), crown (-48), waist (-10), chest (-30).
  Found headL, headR, crownL, crownR;
  Found waistC, waistL, waistR;
  Found chestFarL, chestFarR, chestL, chestR, chestC, chestOutL, chestOutR;
  // Shelves' map: the two feet (-5) and the sole point (-4).
  Found footL, footR, sole;

  // The body's sweep, a copy of the speed at the start of the pass that every probe of the
  // head, waist and chest shortens to the free distance.
  double sx = 0.0, sy = 0.0;
  // The kind of the foot owner stood on (the right foot wins).
  int kindBelow = 0;
  // Left foot, right foot and sole kinds, taken for the teleport and checkpoint step before
  // the feet filter drops the feet that stand on either.
  int kindsUnder = 0;
};
