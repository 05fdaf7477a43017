// The rock pile: kept off at a throw's length, struck while it sleeps.
#include "fight_steps.h"

#include <cmath>
#include <vector>

#include "base/globals.h"
#include "bosses/boss_rock_pile.h"
#include "bosses/boss_rock_pile_manager.h"
#include "bosses/stalactite.h"

namespace boss_fight {

bool FightRockPile(scenario::Game& game) {
  CBossRockPile* pile = nullptr;
  std::vector<CStalactite*> stalactites;
  for (int n = 0; CTheGame* object = g_lpBossRockPileManager->Object(n); ++n) {
    if (auto* boss = dynamic_cast<CBossRockPile*>(object)) pile = boss;
    if (auto* stone = dynamic_cast<CStalactite*>(object)) stalactites.push_back(stone);
  }
  if (pile == nullptr) {
    g_failure = "no rock pile in the level";
    return false;
  }
  return Fight(
      game, "rock pile", 9000,
      [&](int t) -> std::string {
        if (Tracing())
          std::printf("  pile x %.1f wait %d punch %d throw %d gosleep %d sleep %d vuln %d wake %d hurt %d jump %d "
                      "die %d lives %d frame %d\n",
                      pile->x, pile->fWait, pile->fPunch, pile->fThrow, pile->fGoSleep, pile->fSleep,
                      pile->fVulnerable, pile->fWakeUp, pile->fHurt, pile->fJump, pile->fDie, pile->nLives,
                      pile->nFrame);
        if (!pile->fWait && !pile->fPunch && !pile->fThrow && !pile->fSleep && !pile->fGoSleep && !pile->fWakeUp &&
            !pile->fHurt && !pile->fJump && !pile->fDie)
          return Go("right");  // not placed yet: on until it comes into view
        // A falling stalactite above the hero: out from under it.
        for (CStalactite* stone : stalactites)
          if (stone->fFalling && stone->y < Hero().dY && std::fabs(stone->x - Hero().dX) < 40.0)
            return Go(stone->x < Hero().dX ? "right" : "left");
        // Harmless from its last throw until it wakes: in as it lies down, struck while it sleeps.
        if (pile->fGoSleep || (pile->fSleep && pile->fVulnerable)) {
          if (NutAhead(70.0) && Hero().dY > 440.0) return "right jump";  // over a rock on the ground
          return pile->x - Hero().dX > 40.0 ? Go("right") : (t % 2 ? "punch" : "");
        }
        // Else still, far enough off that its rocks fall short.
        return Toward(pile->x - 220.0);
      },
      [] { return fBossDefeated != 0; });
}

}  // namespace boss_fight
