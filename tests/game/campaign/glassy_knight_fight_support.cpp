// The glassy knight: struck while a new sword grows, its leg carried off.
#include "fight_steps.h"

#include <cmath>

#include "base/globals.h"
#include "bosses/boss_glassy_knight.h"
#include "bosses/boss_glassy_knight_manager.h"
#include "objects/key.h"

namespace boss_fight {
namespace {

// Where the hero waits to be thrown at: past the knight's strike (75 to its right).
constexpr double kThrownAt = 82.0;
// Where he jumps and punches while the sword grows. On the ground his punch reaches the
// growing knight only where his body touches the glass as it falls apart to his side;
// from here, his feet 20 to 40 above the ground, the punch meets its arms, and nothing of
// the falling knight comes within reach of his body.
constexpr double kJumpFrom = 36.0, kJumpTo = 41.0, kJumpAt = 38.0;
// The throw frame from which he walks in: the sword, thrown at frame 10 at where he stands,
// then flies off behind him.
constexpr int kWalkInFrame = 6;
// Where he stands to pick up the leg: its left edge within his side probe.
constexpr double kBesideLeg = 14.0;
// Ticks of the pick-up: down held until crouched, then let go.
constexpr int kCrouchTicks = 12;

}  // namespace

bool FightGlassyKnight(scenario::Game& game) {
  CBossGlassyKnight* knight = g_lpBossGlassyKnightManager->Instance(0);
  int crouch = 0;  // ticks into the pick-up
  return Fight(
      game, "glassy knight", 3000,
      [&](int) -> std::string {
        if (Tracing())
          std::printf("  glassy x %.1f frame %d wait %d stand %d throw %d grow %d fall %d lie %d die %d strike %d "
                      "leg %d %.1f carry %d\n",
                      knight->x, knight->nFrame, knight->fWait, knight->fStand, knight->fThrow, knight->fGrowSword,
                      knight->fFallApart, knight->fLying, knight->fDie, knight->fStrike, knight->fLegLoose,
                      knight->lpLeg->x, Hero().fCarry);
        const double at = Hero().dX - knight->x;  // the hero stands right of the knight
        if (knight->fDie) return "";
        if (Hero().fCarry) return StopAt(knight->x + 160.0, 1.0);  // the leg carried off
        if (knight->fFallApart) return "";
        if (knight->fLegLoose) {
          // Stopped beside the leg, facing it: down, then up again picks it up.
          const double spot = knight->lpLeg->x - kBesideLeg;
          if (crouch == 0 && (std::fabs(Hero().dX - spot) > 3.0 || Hero().vx != 0.0 || !Hero().fOnGround))
            return StopAt(spot, 1.0);
          if (++crouch > 2 * kCrouchTicks) crouch = 0;
          return crouch <= kCrouchTicks ? "down" : "";
        }
        if (knight->fLying) return "";
        if (knight->fGrowSword || (knight->fThrow && knight->nFrame >= kWalkInFrame)) {
          if (!Hero().fOnGround || Hero().fInAir) return knight->fGrowSword ? "punch" : "";
          if (knight->fGrowSword && Hero().vx == 0.0 && at >= kJumpFrom && at <= kJumpTo) return "jump";
          return StopAt(knight->x + kJumpAt, 1.0);
        }
        return StopAt(knight->x + kThrownAt, 1.0);
      },
      [] { return fBossDefeated != 0; });
}

}  // namespace boss_fight
