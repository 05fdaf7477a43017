// What the tests of the platforms of LI01 share: starting the level with the hero held at
// a place, and saving a frame for a person to look at.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../level_objects_stand_in.h"
#include "vidrane/video.h"

namespace lift_test {

// The number of the first record of a type in LI01 (0 when there is none).
inline int FirstOf(const char* type) {
  const std::vector<int> records = stand_in::RecordsOf(type);
  return records.empty() ? 0 : records.front();
}

// Runs one more tick and saves its frame as mechanisms_NAME.png in the tests' temporary
// folder (what earlier ticks entered without a frame drawn is dropped first).
inline void SaveFrame(scenario::Game& game, const std::string& name) {
  CTheGame::ClearDisplayList();
  game.Run(1);
  const char* folder = std::getenv("ZEMBRA_TEMP");
  const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
  const std::string path = (dir / ("mechanisms_" + name + ".png")).string();
  EXPECT_TRUE(game.SaveFrame(path)) << path;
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
