// What the tests of the mosquito, the fly and the wasp share: a kind's sound id by its
// label, and bringing the camera to a place so that the flyers there are built.
#pragma once
#include <cstring>

#include "base/sound_labels.h"
#include "creatures_test_support.h"

namespace figure_flyers_test {

inline int SoundIdOf(CSoundLabels& labels, const char* label) {
  void* data = nullptr;
  DWORD bytes = 0;
  if (!qelHashUGet(labels.Table(), label, static_cast<int>(std::strlen(label) + 1), &data, &bytes) ||
      bytes < sizeof(int))
    return -1;
  int id = 0;
  std::memcpy(&id, data, sizeof id);
  return id;
}

// The hero held at x on the ground, out of play, until the camera has come along.
inline void WatchFrom(scenario::Game& game, double x, int ticks = 200) {
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, x, 440.0, ticks);
}

}  // namespace figure_flyers_test
