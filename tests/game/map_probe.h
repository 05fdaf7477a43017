// The tests' one look into the collision maps: a permanent run-list entry that notes the
// owners of both maps at a point when it runs. The maps are emptied at the end of every game
// step, so what the objects write during their Run is seen only from inside the run pass;
// the entry's priority says whose writing it sees.
#pragma once
#include "base/the_game.h"
#include "vidrane/cmanager.h"
#include "scenario.h"

namespace level_play {

class MapProbe : public CTheGame {
 public:
  // Before the hero: the objects of the tick have written themselves, the hero not yet moved.
  static constexpr int kBeforeTheHero = 19999;
  // Beside the hero, as the hero looks (entries of one priority run in no fixed order).
  static constexpr int kAsTheHero = 20000;
  // After the hero, and after what he carries and moves in his step.
  static constexpr int kAfterTheHero = 20001;
  // After every other entry, carried objects too.
  static constexpr int kLast = 90000;

  MapProbe(int px, int py) : m_x(px), m_y(py) {}
  ~MapProbe() override { Leave(); }
  // Joins the run list of the level being played, as a permanent entry.
  void Enter(int priority = kAsTheHero) { WpiszSieDoRun(priority, m_x, m_y, nullptr, 0, this, 1); }
  // Leaves the run list (the run list of a game still playing must not keep a gone probe).
  void Leave() {
    for (int i = 0; i < CTheGame::nIloscRun; ++i)
      if (CTheGame::tabRun[i].lpObject == this) {
        CTheGame::tabRun[i] = CTheGame::tabRun[CTheGame::nIloscRun - 1];
        CTheGame::tabRun[--CTheGame::nIloscRun].lpObject = nullptr;
        return;
      }
  }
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

// The owners at a point as the objects of the next tick leave them, before the hero.
struct Owners {
  CTheGame* platform;
  CTheGame* actor;
};
inline Owners LookAt(scenario::Game& game, int px, int py) {
  MapProbe look(px, py);
  look.Enter(MapProbe::kBeforeTheHero);
  game.Run(1);
  return Owners{look.platform, look.actor};
}

}  // namespace level_play
