// What the boss fights share: the hero, the keys that take him somewhere, and the loop
// that runs a fight tick by tick and fails it on the first heart lost.
#pragma once
#include <cstdio>
#include <string>

#include "base/the_game.h"
#include "boss_fights.h"
#include "hero/kezo.h"
#include "objects/nut.h"

namespace boss_fight {

// ZEMBRA_FIGHT_TRACE=1 prints every tick of a fight (for tuning a fight's keys).
bool Tracing();
CKezo& Hero();
void SetFailure(const std::string& why);

// The keys that take the hero toward x (within slack), "" once there. A player lets the
// hero come to a stop before walking the other way: a turn struck while he still slides
// or turns the other way sets both turn flags, and with both on his turn never ends.
std::string Toward(double x, double slack = 3.0);
// The key toward that side, or "" while the hero still slides the other way.
std::string Go(const char* key);
// The keys that bring the hero to a stop at x (within slack): let go, he slides about
// v * v - v / 2 further (his speed drops by half a pixel a tick). In the air the other key
// only brakes him.
std::string StopAt(double x, double slack = 2.0);
// The nearest thrown thing still flying or rolling within reach ahead of the hero (right
// of him), or null.
CNut* NutAhead(double reach);

// Runs the fight: each tick the policy names the keys; done() ends it. The hero must keep
// every heart.
template <class Policy, class Done>
bool Fight(scenario::Game& game, const char* name, int limit, Policy policy, Done done) {
  SetFailure("");
  const int hearts = Hero().nHearts;
  for (int t = 0; t < limit; ++t) {
    if (done()) return true;
    const std::string keys = policy(t);
    Step(game, keys);
    CTheGame* struck = Hero().o_lpPotwor;
    if (Tracing())
      std::printf("%s %4d [%s] hero %.1f,%.1f vx %.2f turn %d%d\n", name, t, keys.c_str(), Hero().dX, Hero().dY,
                  Hero().vx, Hero().fTurnLeft, Hero().fTurnRight);
    if (Hero().nHearts < hearts) {
      char text[160];
      std::snprintf(text, sizeof text, "%s: the hero lost a heart at tick %d, x %.0f (hit by kind 0x%x at %.0f,%.0f)",
                    name, t, Hero().dX, struck ? struck->GetFlags() : 0, struck ? struck->x : 0.0,
                    struck ? struck->y : 0.0);
      SetFailure(text);
      return false;
    }
  }
  if (done()) return true;
  SetFailure(std::string(name) + ": the boss still stands");
  return false;
}

}  // namespace boss_fight
