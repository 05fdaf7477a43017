// The knight: kept at the edge of its reach, struck while it rests.
#include "fight_steps.h"

#include "base/globals.h"
#include "bosses/boss_knight.h"
#include "bosses/boss_knight_manager.h"

namespace boss_fight {

bool FightKnight(scenario::Game& game) {
  CBossKnight* knight = g_lpBossKnightManager->Instance(0);
  bool over = false;  // jumping over the knight, out of a corner
  return Fight(
      game, "knight", 6000,
      [&](int t) -> std::string {
        if (Tracing())
          std::printf("  knight x %.1f walk %d att %d rest %d sht %d hurt %d tel %d lives %d\n", knight->x,
                      knight->fWalk, knight->fAttack, knight->fRest, knight->fShoot, knight->fHurt,
                      knight->fTeleport, knight->nLives);
        const double gap = knight->x - Hero().dX;
        if (knight->fRest && knight->fFresh) return gap > 46.0 ? "right" : (t % 2 ? "punch" : "");
        // Cornered: over the knight, which flashes back to its place once passed.
        if (over || knight->fTeleport) {
          over = gap > -32.0 && !knight->fTeleport;
          return over ? "right jump" : "left";
        }
        if (Hero().dX < 80.0 && gap < 120.0 && !knight->fAttack && !knight->fRest) {
          over = true;
          return "right jump";
        }
        if (knight->fShoot || knight->fHurt) return gap < 200.0 ? "left" : "";
        if (gap < 85.0) return "left";
        if (gap > 110.0) return "right";
        return "";
      },
      [] { return fBossDefeated != 0; });
}

}  // namespace boss_fight
