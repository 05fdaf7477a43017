// A probe that joins the run list late in every tick (after carried objects too) and
// notes the owners of both collision maps at a point, before the step empties the maps.
#pragma once
#include "base/the_game.h"
#include "vidrane/cmanager.h"

class CMapProbe : public CTheGame {
 public:
  CMapProbe(int px, int py) : m_x(px), m_y(py) {}
  void Enter() { WpiszSieDoRun(90000, m_x, m_y, nullptr, 0, this, 1); }
  void MoveTo(int px, int py) {
    m_x = px;
    m_y = py;
  }
  int Run(Cmanager* platforms, Cmanager* actors) override {
    platform = platforms ? static_cast<CTheGame*>(platforms->check(m_x, m_y)) : nullptr;
    actor = actors ? static_cast<CTheGame*>(actors->check(m_x, m_y)) : nullptr;
    return 0;
  }

  CTheGame* platform = nullptr;
  CTheGame* actor = nullptr;

 private:
  int m_x, m_y;
};
