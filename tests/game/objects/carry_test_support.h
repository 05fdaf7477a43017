// What the tests of the carried objects share: a target that stands in the actor map like
// a walking creature and counts the kills and hits it takes, and the sample level's records.
#pragma once
#include <string>
#include <vector>

#include "../level_play.h"
#include "vidrane/sprite.h"

namespace carry_test {

// Runs early in every tick (a permanent entry), writing its sprite into the actor map.
// Entries of one priority run in no fixed order: where two targets overlap, the one entered
// with the higher priority writes last and owns the shared pixels.
class Target : public CTheGame {
 public:
  Target(Sprite* sprite, double px, double py) : m_lpSprite(sprite) {
    x = px;
    y = py;
    nKindFlags = kKindCreature;
  }
  void Enter(int priority = 1) {
    WpiszSieDoRun(priority, static_cast<int>(x), static_cast<int>(y), m_lpSprite, 0, this, 1);
  }
  int Run(Cmanager*, Cmanager* actors) override {
    if (actors && m_lpSprite) actors->write(static_cast<int>(x), static_cast<int>(y), *m_lpSprite, 0, 0, this, 0);
    return 0;
  }
  int Kill(double knockBackVx) override {
    ++kills;
    lastKillVx = knockBackVx;
    return 1;
  }
  int Hit(double, double strength) override {
    hits.push_back(strength);
    return 2;
  }
  int kills = 0;
  double lastKillVx = 0.0;
  std::vector<double> hits;

 private:
  Sprite* m_lpSprite;
};

// The level sprite of a record.
inline Sprite* RecordSprite(int record) { return &g_lpLevel->sprites.soper(g_lpLevel->objects[record].sprite); }

// Runs ticks until the object of a record is in the run list; null when it never comes.
template <class T>
T* WaitFor(scenario::Game& game, int record, int ticks = 60) {
  for (int i = 0; i < ticks; ++i) {
    if (auto* object = dynamic_cast<T*>(level_play::RunningObject(record))) return object;
    game.Run(1);
  }
  return dynamic_cast<T*>(level_play::RunningObject(record));
}

}  // namespace carry_test
