// The drop check: wherever the hero can leave a level downwards, a hole swallows him or
// ground or a wall closes it. The real hero is dropped every 48 pixels across the level
// onto whatever lies below and then walks right for a while; a drop fails where he sinks
// out of the world (his whole body below the lowest thing in the level, where the camera
// never looks and nothing can catch him any more) without a lost heart, which a hole
// costs him, having brought him back first.
#pragma once
#include <string>
#include <vector>

#include "scenario.h"

namespace drop_check {

// A level reachable from the main map: its number in [Levels.List] and its name.
struct MapLevel {
  int number;
  std::string name;
};
// Every level that a map entry of [Mapa.Lista] starts, and every level that the exits of
// [Levels.Describe] lead on to from those, in the order they are first reached (maps left
// out); read from the sample data's Mapa.ini.
std::vector<MapLevel> MapLevels();

enum class End {
  Stayed,  // still in the level when the walk and the fall after it were over
  Hit,     // lost a heart (a hole, a creature, a swamp over his head): the level starts again
  Fell,    // sank out of the world
};

struct Drop {
  int x;      // where he was dropped
  End end;
  bool hole;  // the heart was lost to a hole
};

struct Result {
  // The level's bottom (the lowest edge of its objects' plane, as the camera holds it) and
  // the span the drops cover: up to the level's end wall, or its right edge without one.
  double bottom = 0.0, span = 0.0;
  std::vector<Drop> drops;
  // The x of every drop that fell out of the world, in order.
  std::vector<int> Fell() const;
  // The x of every drop whose heart a hole took.
  std::vector<int> Holes() const;
};

// Starts the game on the level when it does not run yet; otherwise switches to it as an
// exit of the level graph does (a level on no list, number 0, is started afresh). False
// when the level did not come up.
bool Load(scenario::Game& game, const MapLevel& level);
// Drops the hero across the level being played.
Result Check(scenario::Game& game);
// Drop x's as ranges of neighbouring drops: "512-656, 1568".
std::string Ranges(const std::vector<int>& xs);

inline constexpr int kDropStep = 48;
inline constexpr int kFirstDrop = 32;  // clear of a wall at the level's left edge

}  // namespace drop_check
