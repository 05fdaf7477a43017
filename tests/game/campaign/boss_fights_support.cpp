/*
 * Turns the hero's position and speed into the keys for one tick, and plays that tick. Toward, Go
 * and StopAt only return a key string; nothing moves until Step gets it, so callers must ask again
 * before each tick. SetFailure and the exit walk share one failure text, read back through
 * Failure().
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/globals.h"
#include "boss_fights.h"
#include "fight_steps.h"

namespace boss_fight {
namespace {

std::string g_failure;

}  // namespace

bool Tracing() {
  // Read once, at the first call; changing the variable later has no effect.
  static const bool on = std::getenv("ZEMBRA_FIGHT_TRACE") != nullptr;
  return on;
}

CKezo& Hero() { return *g_lpKezo; }

void SetFailure(const std::string& why) { g_failure = why; }

const std::string& Failure() { return g_failure; }

const Boss* BossAt(int entry) {
  static const Boss kBosses[] = {
      {"worm", 9, "RUBW02", FightWorm, 0},         {"rock-pile", 10, "RUBW01", FightRockPile, 1},
      {"knight", 5, "WIBK01", FightKnight, 1},     {"glassy-knight", 4, "WIBK02", FightGlassyKnight, 1},
      {"rhino", 12, "LABR03", FightRhino, 1},      {"dragon", kFinalEntry, "TRBR02", FightDragon, 1},
  };
  for (const Boss& boss : kBosses)
    if (boss.entry == entry) return &boss;
  return nullptr;
}

// No key within slack of x, nor while he still moves or turns the other way.
std::string Toward(double x, double slack) {
  if (Hero().dX < x - slack) return Hero().vx < -0.1 || Hero().fTurnLeft ? "" : "right";
  if (Hero().dX > x + slack) return Hero().vx > 0.1 || Hero().fTurnRight ? "" : "left";
  return "";
}

std::string Go(const char* key) { return Toward(std::string(key) == "right" ? 1e9 : -1e9); }

std::string StopAt(double x, double slack) {
  const double v = Hero().vx;
  // Estimated resting place: at v = 3 it lies 9 - 1.5 = 7.5 further right, at v = -3 as far left.
  const double stop = Hero().dX + (v * std::fabs(v) - v / 2.0);
  // On the ground a turn struck while he still slides would never end.
  const bool air = !Hero().fOnGround;
  if (stop < x - slack) return !air && (v < -0.1 || Hero().fTurnLeft) ? "" : "right";
  // Hero at 100, v = 3, x = 105, slack 1: stop is 107.5, so on the ground the keys are released,
  // in the air left is held.
  if (stop > x + slack) return !air && (v > 0.1 || Hero().fTurnRight) ? "" : "left";
  return "";
}

CNut* NutAhead(double reach) {
  CNut* nearest = nullptr;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* nut = dynamic_cast<CNut*>(CTheGame::tabRun[i].lpObject)) {
      const double ahead = nut->x - Hero().dX;
      // Nuts less than 10 behind him still count, and the leftmost wins, even over one ahead.
      if (ahead > -10.0 && ahead < reach && (!nearest || nut->x < nearest->x)) nearest = nut;
    }
  return nearest;
}

void Step(scenario::Game& game, const std::string& keys) {
  game.Play(scenario::Script("0:" + (keys.empty() ? std::string() : " " + keys)));
  game.Draw();
}

bool WalkRightIntoExit(scenario::Game& game) {
  const std::string level = game.Read().level;
  for (int t = 0; t < 600; ++t) {
    Step(game, Go("right"));
    if (Tracing()) std::printf("exit walk %3d hero %.1f,%.1f vx %.2f\n", t, Hero().dX, Hero().dY, Hero().vx);
    const scenario::State s = game.Read();
    if (s.mode != scenario::Mode::Game || s.level != level) return true;
  }
  g_failure = "the hero never reached the exit of " + level;
  return false;
}

}  // namespace boss_fight
