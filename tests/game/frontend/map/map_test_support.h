// What the map's tests share: a small level made in memory, and the
// records of the main map.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../frontend_test_support.h"
#include "vidrane/level.h"

namespace map_test {

using frontend_test::LogWatch;

// One object of a level made in memory: a 10 x 10 block at (x, y) (hot spot in the middle).
struct Piece {
  const char* type;  // "Entrance", "PathOpenLower" ...
  int x, y;
  int frame;         // an entrance's map entry
  int flags;         // byte 14: 1 path, 2 entrance
  int param = 0;     // w18
  bool locked = false;
};

std::unique_ptr<Level> MakeLevel(const std::vector<Piece>& pieces);

// The level's records built through the map: the collision maps emptied, the map made
// the builder of entrances and paths, and one look at the 320 x 200 view from (0, 0).
void LookThroughMap(Level& level);

// The number of the first record of the type with that frame (entrances) or at that
// position (paths); 0 when there is none.
int FindEntrance(Level& level, int entry);
int FindAt(Level& level, const char* type, int x, int y);

}  // namespace map_test
