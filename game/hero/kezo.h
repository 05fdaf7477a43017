// CKezo: the hero. What the shell reads of it so far; the hero's own work grows here.
#pragma once

#include "shell/the_game.h"

class CKezo : public CTheGame {
 public:
  CKezo() = default;
  ~CKezo() override = default;

  double dX = 0.0;        // current position, moved during the hero's tick
  double dY = 0.0;
  int fActive = 1;        // takes part in the tick
  int fHit = 0;           // was hit and recovers
  int fLeavingLevel = 0;  // walks out through an end-of-level marker
  int fGliding = 0;
  int fCrouch = 0;
};
