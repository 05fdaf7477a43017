// The active bit of a record in the level-object table kept for restarts: what a restart
// brings back. Numbers outside the table change nothing.
#pragma once
#include <cstdint>

#include "base/the_game.h"

inline void SetRestartActive(int recordNumber, bool active) {
  Lobject* table = CTheGame::tabLevelObjects.GetData();
  if (!table || recordNumber <= 0 || recordNumber > static_cast<int>(CTheGame::tabLevelObjects.GetSize())) return;
  Lobject& copy = table[recordNumber - 1];
  if (active)
    copy.type |= Lobject::type_active;
  else
    copy.type &= static_cast<std::uint16_t>(~Lobject::type_active);
}
