// CKey: the key the hero carries to a door (kind 0x200000). A key used on a door is taken
// out of the level for good when it would return to it.
#pragma once
#include "shell/the_game.h"

class CKey : public CTheGame {
 public:
  CKey() { nKindFlags = kKindCarriedItem; }
  void SetUsed() { m_fUsed = 1; }
  int Used() const { return m_fUsed; }

 private:
  int m_fUsed = 0;
};
