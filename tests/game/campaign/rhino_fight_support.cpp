// The rhino: led into the wall, struck while it is stuck.
#include "fight_steps.h"

#include "base/globals.h"
#include "bosses/boss_rhino_manager.h"

namespace boss_fight {

bool FightRhino(scenario::Game& game) {
  CBossRhino* rhino = g_lpBossRhinoManager->Instance(0);
  return Fight(
      game, "rhino", 3000,
      [&](int t) -> std::string {
        if (Tracing())
          std::printf("  rhino x %.1f vx %.2f bounds %d-%d left %d atak %d dostal %d kraksa %d umarl %d utknal %d "
                      "wait %d ready %d wyrywa %d zawrot %d lives %d\n",
                      rhino->x, rhino->vx, rhino->nLeftBound, rhino->nRightBound, rhino->FacesLeft(), rhino->fAtak,
                      rhino->fDostal, rhino->fKraksa, rhino->fUmarl, rhino->fUtknal, rhino->fWait,
                      rhino->fPullOutReady, rhino->fWyrywa, rhino->fZawrot, rhino->nLives);
        if (!rhino->fWait && !rhino->fAtak && !rhino->fDostal && !rhino->fKraksa && !rhino->fUmarl &&
            !rhino->fUtknal && !rhino->fWyrywa && !rhino->fZawrot)
          return Go("right");  // not placed yet
        // Woken by coming near; then back by the left wall, where each charge ends in a crash
        // (it turns back toward the hero when he is behind it).
        const double home = rhino->nLeftBound - 16.0;
        if (rhino->fWait) return Toward(rhino->x - 180.0);
        if (rhino->fUtknal && !rhino->fPullOutReady)
          return rhino->x - Hero().dX > 52.0 ? Go("right") : (t % 2 ? "punch" : "");
        return Toward(home);
      },
      [] { return fBossDefeated != 0; });
}

}  // namespace boss_fight
