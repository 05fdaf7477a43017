// The hero's scenarios: the real game on the hero's test level, driven one tick at a time
// with a frame drawn after each tick (as the game interleaves them at full speed), so that
// the level builds its shelves into the collision map before every tick.
#pragma once
#include <string>

#include "hero/kezo.h"
#include "scenario.h"

namespace hero_test {

inline constexpr const char* kLevel = "LAHERO01";
inline constexpr const char* kObjectsLevel = "LAHERO02";  // power-ups, a snake and an exit
inline constexpr double kGroundY = 448.0;  // top of the test level's ground

// Runs ticks with the keys held ("right jump", "" for none).
void Hold(scenario::Game& game, const std::string& keys, int ticks);
// Runs ticks while cond() holds, at most limit; the ticks run.
template <class Cond>
int HoldWhile(scenario::Game& game, const std::string& keys, int limit, Cond cond) {
  int n = 0;
  while (n < limit && cond()) {
    Hold(game, keys, 1);
    ++n;
  }
  return n;
}
CKezo& Hero();
// Starts the test level and lets the hero land on the ground.
void StartOnGround(scenario::Game& game, double x = 64.0, const char* level = kLevel);
// Saves the frame shown after the last tick as PNG in the test's temporary folder; its path.
std::string SaveFrame(scenario::Game& game, const std::string& name);

}  // namespace hero_test
