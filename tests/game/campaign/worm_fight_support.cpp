// The worm: kept off its ring while it bites, struck while it throws.
#include "fight_steps.h"

#include "base/globals.h"
#include "bosses/boss_warm_manager.h"

namespace boss_fight {

bool FightWorm(scenario::Game& game) {
  CBossWarm* worm = g_lpBossWarmManager->Instance(0);
  return Fight(
      game, "worm", 2500,
      [&](int t) -> std::string {
        if (Tracing())
          std::printf("  worm x %.1f show %d attack %d wounder %d hide %d die %d left %d bit %d vuln %d lives %d "
                      "frame %d\n",
                      worm->x, worm->fShow, worm->fAttack, worm->fWounder, worm->fHide, worm->fDie, worm->fLeft,
                      worm->fBitHero, worm->fVulnerable, worm->nLives, worm->nFrame);
        if (worm->x == 0.0) return Go("right");  // not placed yet
        if (worm->fWounder && worm->fVulnerable) {
          // The fish flies at the hero: up over it where he stands, then in.
          if (CNut* fish = NutAhead(120.0)) return fish->x - Hero().dX < 40.0 && Hero().dY > 440.0 ? "jump" : "";
          return worm->x - Hero().dX > 45.0 ? Go("right") : (t % 2 ? "punch" : "");
        }
        return Toward(worm->x - 95.0);
      },
      [worm] { return worm->fDie != 0; });
}

}  // namespace boss_fight
