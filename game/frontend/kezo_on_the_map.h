// CKezoOnTheMap: the hero's walker on the overworld map. Its stand-in only keeps its place.
#pragma once
#include "shell/the_game.h"

class CKezoOnTheMap : public CTheGame {
 public:
  CKezoOnTheMap() = default;
  ~CKezoOnTheMap() override = default;

  void Init(Cmanager* /*platforms*/, double px, double py) { SetPosition(px, py); }
  void SetPosition(double px, double py) {
    x = px;
    y = py;
  }
  int m_fHaltRequest = 0;  // set by every game step; the walker stops on its next run
};
