// The glassy knight: struck while a new sword grows, its leg carried off.
#include "fight_steps.h"

#include <cmath>

#include "base/globals.h"
#include "bosses/boss_glassy_knight.h"
#include "bosses/boss_glassy_knight_manager.h"
#include "objects/key.h"

namespace boss_fight {

bool FightGlassyKnight(scenario::Game& game) {
  CBossGlassyKnight* knight = g_lpBossGlassyKnightManager->Instance(0);
  int crouch = 0;  // ticks of the pick-up: down held, then let go
  return Fight(
      game, "glassy knight", 3000,
      [&](int t) -> std::string {
        if (Tracing())
          std::printf("  glassy x %.1f wait %d stand %d throw %d grow %d fall %d lie %d die %d strike %d leg %d "
                      "%.1f carry %d\n",
                      knight->x, knight->fWait, knight->fStand, knight->fThrow, knight->fGrowSword, knight->fFallApart,
                      knight->fLying, knight->fDie, knight->fStrike, knight->fLegLoose, knight->lpLeg->x,
                      Hero().fCarry);
        const double at = Hero().dX - knight->x;  // the hero stands right of the knight
        if (knight->fDie) return "";
        if (Hero().fCarry) return Toward(knight->x + 160.0);  // the leg carried off
        if (knight->fLegLoose) {
          // Beside the leg, facing it: down, then up again picks it up.
          const double leg = knight->lpLeg->x;
          if (crouch == 0 && std::fabs(Hero().dX - (leg - 14.0)) > 3.0) return Toward(leg - 14.0, 2.0);
          ++crouch;
          if (crouch > 24) crouch = 0;
          return crouch <= 12 ? "down" : "";
        }
        // Out from hiding: past it. A new sword grows: in and strike it.
        if (knight->fGrowSword) return at > 26.0 ? Go("left") : (t % 2 ? "punch" : "");
        if (knight->fFallApart || knight->fLying) return Toward(knight->x + 100.0);
        // Else far enough off to be thrown at, not struck; after the throw the sword flies
        // to where the hero stood: he comes in under it.
        if (knight->fThrow && knight->nFrame >= 9) return at > 50.0 ? Go("left") : "";
        return Toward(knight->x + 88.0);
      },
      [] { return fBossDefeated != 0; });
}

}  // namespace boss_fight
