// CCheckPoint: a post the hero stands on (kind 0x20) to make its place the respawn point.
// Its animation and sound come with the checkpoints; here it remembers being reached.
#pragma once
#include "shell/the_game.h"

class CCheckPoint : public CTheGame {
 public:
  CCheckPoint() { nKindFlags = kKindCheckPoint; }
  void Reach() { m_fReached = 1; }
  int Reached() const { return m_fReached; }

 private:
  int m_fReached = 0;
};
