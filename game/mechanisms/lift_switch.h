// CLiftSwitch: the switch the hero carries to a lift receiver (kind 0x200000). Once
// delivered it is used: it is not put back into the level and stops running.
#pragma once
#include "shell/the_game.h"

class CLiftSwitch : public CTheGame {
 public:
  CLiftSwitch() { nKindFlags = kKindCarriedItem; }
  void SetUsed() { m_fUsed = 1; }
  int Used() const { return m_fUsed; }

 private:
  int m_fUsed = 0;
};
