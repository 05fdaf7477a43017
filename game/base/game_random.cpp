// The game's random generator: the runtime library's classic formula, keeping only the
// 15-bit result as the next state, so that a level replays the same way from the same seed.
#include "base/game_random.h"

#include <cstdint>

#include "base/the_game.h"

int CTheGame::seed = 1;

int GameRandom() {
  const std::uint32_t next = static_cast<std::uint32_t>(CTheGame::seed) * 214013u + 2531011u;
  CTheGame::seed = static_cast<int>((next >> 16) & 0x7fff);
  return CTheGame::seed;
}
