// What the tests of the platforms of RULI01 share: starting the level with the hero held at
// a place, and saving a frame for a person to look at.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../test_frames.h"
#include "../level_play.h"
#include "vidrane/video.h"

namespace lift_test {

// The number of the first record of a type in RULI01 (0 when there is none).
inline int FirstOf(const char* type) {
  const std::vector<int> records = level_play::RecordsOf(type);
  return records.empty() ? 0 : records.front();
}

// How many run-list entries hold the object.
inline int RunEntries(const CTheGame* object) {
  int count = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject == object) ++count;
  return count;
}

// Places an object through place() as the tick counter stands at tick, and takes it out
// of the run list again: the test looks at the placement alone. place's result.
template <class Place>
int PlaceAlone(int tick, Place place) {
  const int entries = CTheGame::nIloscRun;
  const int saved = g_nTickCount;
  g_nTickCount = tick;
  const int placed = place();
  g_nTickCount = saved;
  CTheGame::nIloscRun = entries;
  return placed;
}

}  // namespace lift_test
