// What the tests of checkpoints, teleports, chests and spiders share: frames kept for a
// person to look at, and a look into the collision maps during the run pass (the maps are
// reset at the end of every game step, so a test reads them while the objects run).
#pragma once
#include <filesystem>
#include <string>

#include "base/globals.h"
#include "base/the_game.h"
#include "scenario.h"
#include "vidrane/cmanager.h"

namespace chests_test {

// "frames/NAME.png" in the game's working folder (the build's data folder).
inline bool SaveFrame(scenario::Game& game, const std::string& name) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec) / "frames";
  std::filesystem::create_directories(dir, ec);
  return game.SaveFrame((dir / (name + ".png")).string());
}

// A permanent run-list entry that runs after the objects of a tick (and before the hero)
// and notes the owners of both maps at its point.
class MapLook : public CTheGame {
 public:
  MapLook(int px, int py) : m_x(px), m_y(py) { WpiszSieDoRun(19999, px, py, nullptr, 0, this, 1); }
  int Run(Cmanager* platforms, Cmanager* actors) override {
    platform = platforms ? static_cast<CTheGame*>(platforms->check(m_x, m_y)) : nullptr;
    actor = actors ? static_cast<CTheGame*>(actors->check(m_x, m_y)) : nullptr;
    return 0;
  }
  void MoveTo(int px, int py) {
    m_x = px;
    m_y = py;
  }
  CTheGame* platform = nullptr;
  CTheGame* actor = nullptr;

 private:
  int m_x, m_y;
};

// The owners at a point as the objects of the next tick leave them.
struct Owners {
  CTheGame* platform;
  CTheGame* actor;
};
inline Owners LookAt(scenario::Game& game, int px, int py) {
  MapLook look(px, py);
  game.Run(1);
  const Owners found{look.platform, look.actor};
  // Out of the run list before the look goes away.
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject == &look) {
      CTheGame::tabRun[i] = CTheGame::tabRun[CTheGame::nIloscRun - 1];
      CTheGame::tabRun[--CTheGame::nIloscRun].lpObject = nullptr;
      break;
    }
  return found;
}

}  // namespace chests_test
