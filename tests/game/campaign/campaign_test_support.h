// What the campaign's tests share: the campaign's table of map entries and their levels,
// leaving a level through its exit as a player does, and the developer key sequences.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "scenario.h"

namespace campaign_test {

// A map entry and the levels its exits lead through, in order, back to the map.
struct Entry {
  int entry;
  std::vector<std::string> levels;
  bool boss = false;  // its one level is a boss's, fought rather than walked by a route
};
// Every entry of the main map, in the order the campaign walks them.
const std::vector<Entry>& Campaign();

// The x and y of the exit marker that the level's entrance 0 leads to (the first link
// after the "StartLevel" record of frame 0); false when the level has none.
bool ExitMarker(int& x, int& y);
// Holds the hero on the ground beside the exit marker, on the side away from the level's
// end, while the view comes after him; false when the level has no exit marker.
bool MoveNearExit(scenario::Game& game);
// Walks the hero into the exit marker (from beside it, where he is not near it yet);
// false when the level did not change within the walk.
bool WalkIntoExit(scenario::Game& game);
// Types a developer key sequence: each code struck on its own tick (1 left, 2 up,
// 3 right, 4 down, 5 jump), then the space bar that checks the history.
void TypeSequence(scenario::Game& game, const std::string& codes);
// Fails the test once for each message box the game answered after the first `seen`
// (with its level and text); `seen` then counts them all.
void ExpectNoNewBoxes(const scenario::Game& game, std::size_t& seen);
// Ticks until the game leaves the level being played (another level or the map); false
// when it does not within the ticks.
bool RunUntilLevelLeft(scenario::Game& game, int ticks);

}  // namespace campaign_test
