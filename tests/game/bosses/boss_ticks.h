// Running the game for the bosses' tests: ticks with no frame drawn, the hero held where
// the test puts him.
#pragma once
#include "base/globals.h"
#include "base/the_game.h"
#include "hero/kezo.h"
#include "scenario.h"

namespace boss_test {

constexpr double kGround = 440.0;  // the hero's feet on the sample levels' ground

// Ticks with no frame drawn; the display list, which only a frame empties, is emptied.
inline void Tick(scenario::Game& game, int ticks = 1) {
  for (int i = 0; i < ticks; ++i) {
    game.Run(1);
    CTheGame::ClearDisplayList();
  }
}

// Ticks with the hero held at (heroX, the ground) until done() or the limit; whether
// done() came.
template <class Done>
bool RunUntil(scenario::Game& game, double heroX, int limit, Done done) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    g_lpKezo->PlaceAt(heroX, kGround);
    Tick(game);
  }
  return done();
}

}  // namespace boss_test
