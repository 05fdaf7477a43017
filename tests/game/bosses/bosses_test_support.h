// What the boss tests share: a probe for a boss's body in the actor map, the hero kept
// out of harm and placed, and a step that keeps the hero at a distance from a boss.
#pragma once
#include "../level_play.h"
#include "base/globals.h"
#include "hero/kezo.h"
#include "vidrane/cmanager.h"

namespace bosses_test {

// Runs after the bosses (as the hero does) and looks for the target's body in its box.
// It must outlive the game's run list: keep it beside the game, not in a test's body.
class BodyProbe : public CTheGame {
 public:
  explicit BodyProbe(CTheGame* target = nullptr, int width = 40, int height = 120)
      : m_target(target), m_width(width), m_height(height) {}
  void Watch(CTheGame* target) { m_target = target; }
  // Joins the run list as a permanent entry after every boss.
  void Enter() { WpiszSieDoRun(20000, 0, 0, nullptr, 0, this, 1); }
  int Run(Cmanager*, Cmanager* actors) override {
    found = 0;
    if (!m_target) return 0;
    const int bx = static_cast<int>(m_target->x), by = static_cast<int>(m_target->y);
    for (int py = by - m_height; actors && py <= by && !found; ++py)
      for (int px = bx - m_width; px <= bx + m_width && !found; ++px)
        if (actors->check(px, py) == m_target) found = 1;
    return 0;
  }
  int found = 0;

 private:
  CTheGame* m_target;
  int m_width, m_height;
};

// Nothing hurts the hero for the rest of the level.
inline void MakeHeroImmortal() {
  g_lpKezo->fImmortal = 1;
  g_lpKezo->nImmortalTime = 3000000;
}

// One tick and frame with the hero standing dx from the boss.
inline void StepBeside(scenario::Game& game, const CTheGame& boss, double dx) {
  g_lpKezo->dX = boss.x + dx;
  level_play::StepAndDraw(game, "");
}

}  // namespace bosses_test
