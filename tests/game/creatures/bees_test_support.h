// What the tests of the bee hive and the bee swarm share: stepping until a state comes,
// counting an object's run-list entries, and a creature of the test's own.
#pragma once
#include <functional>

#include "../level_play.h"

namespace bees_test {

// Steps (a tick and a frame, keys as StepAndDraw takes them) until done holds or max steps
// ran; the steps taken.
inline int StepUntil(scenario::Game& game, const std::function<bool()>& done, int max, const std::string& keys = "") {
  int steps = 0;
  while (!done() && steps < max) {
    level_play::StepAndDraw(game, keys);
    ++steps;
  }
  return steps;
}

inline int EntriesOf(const CTheGame* object) {
  int entries = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i) entries += CTheGame::tabRun[i].lpObject == object ? 1 : 0;
  return entries;
}

// A run-list object of the test's own: it stands where it is put with the kind bits and
// level-object number given, and leaves play (parks, and is handed back) when asked.
class Decoy : public CTheGame {
 public:
  Decoy(int kind, int levelId, double px, double py) {
    nKindFlags = kind;
    idWLevelu = levelId;
    x = px;
    y = py;
  }
  void Enter() { WpiszSieDoRun(15000, static_cast<int>(x), static_cast<int>(y), nullptr, 0, this, 0); }
  int Run(Cmanager*, Cmanager*) override { return fLeave ? kRunParked : 0; }
  int fLeave = 0;
};

}  // namespace bees_test
