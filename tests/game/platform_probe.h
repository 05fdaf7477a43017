// Looks at one point of the platform map after the objects of a tick have written
// themselves into it (the game empties the map at the end of every game step, so a test
// cannot look between ticks). It runs after the hero, as a permanent run-list entry.
#pragma once
#include "shell/the_game.h"
#include "vidrane/cmanager.h"

class PlatformProbe : public CTheGame {
 public:
  PlatformProbe(int px, int py) : m_x(px), m_y(py) {}
  void Enter() { WpiszSieDoRun(20001, m_x, m_y, nullptr, 0, this, 1); }
  int Run(Cmanager* platforms, Cmanager*) override {
    found = platforms ? static_cast<CTheGame*>(platforms->check(m_x, m_y)) : nullptr;
    return 0;
  }
  void MoveTo(int px, int py) {
    m_x = px;
    m_y = py;
  }
  CTheGame* found = nullptr;

 private:
  int m_x, m_y;
};
