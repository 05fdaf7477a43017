// What the tests of the shooting creatures share: the creature of a record, the nut a
// creature shot last, and where frames are saved.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../level_play.h"
#include "objects/nut.h"
#include "objects/nut_manager.h"

namespace creatures_test {

template <class T>
T* CreatureOf(int record) {
  return dynamic_cast<T*>(level_play::RunningObject(record));
}

// The pool's nuts that shooter launched, newest last by ring order from the ring index.
inline std::vector<CNut*> ShotsOf(const CTheGame* shooter) {
  std::vector<CNut*> shots;
  const int ring = g_lpNutManager->RingIndex();
  for (int i = 0; i < NutManager::kPoolSize; ++i) {
    CNut* nut = g_lpNutManager->PoolObject((ring + i) % NutManager::kPoolSize);
    if (nut->m_lpShooter == shooter) shots.push_back(nut);
  }
  return shots;
}

}  // namespace creatures_test
