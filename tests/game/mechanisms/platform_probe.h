// A look into the platform map in the middle of a tick: the map is emptied at the end of
// every game step, so what the mechanisms wrote during the run pass is seen only by an
// object that runs after them (as the hero does).
#pragma once
#include "shell/the_game.h"
#include "vidrane/cmanager.h"

class PlatformProbe : public CTheGame {
 public:
  // Joins the run list of the level being played after the hero, as a permanent entry.
  void Enter() { WpiszSieDoRun(30000, 0, 0, nullptr, 0, this, 1); }
  int Run(Cmanager* platforms, Cmanager*) override {
    m_lpMap = platforms;
    found = platforms ? static_cast<CTheGame*>(platforms->check(m_x, m_y)) : nullptr;
    return 0;
  }
  void LookAt(int px, int py) {
    m_x = px;
    m_y = py;
  }
  CTheGame* found = nullptr;

 private:
  Cmanager* m_lpMap = nullptr;
  int m_x = 0, m_y = 0;
};
