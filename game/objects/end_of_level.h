// CEndOfLevel: what the hero touches to leave the level by one exit. One per exit number;
// each build of a marker record writes the record's sprite into the actor map under the
// marker of its exit number.
#pragma once
#include "base/the_game.h"

class CEndOfLevel : public CTheGame {
 public:
  CEndOfLevel();
  void SetExit(int entrance, int exit);
  // Posts the level-end request with this marker's entrance and exit numbers; 0.
  short Reached();

  int m_nEntrance = 0;  // the frame of the "StartLevel" record of the marker's ring
  int m_nExit = 0;      // link steps from that record to the marker
};
