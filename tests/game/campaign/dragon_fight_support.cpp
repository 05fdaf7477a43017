// The dragon: struck on the body while its head is held high, stamped on where the lowered
// head lies on the ground, its fireballs jumped.
#include "fight_steps.h"

#include <cmath>
#include <iterator>

#include "base/globals.h"
#include "bosses/boss_dragon_manager.h"

namespace boss_fight {
namespace {

// TRBR02's dragon: its body from x 900; its lowered head from x 825 to 864. From neck frame
// 72 on, the head passes at the hero's height.
constexpr double kStrikeSpot = 889.0;  // the fist reaches the body, the hero's side does not
constexpr double kStampSpot = 815.0;   // just left of where the lowered head lies
constexpr double kOverHead = 826.0;    // steered right in the air up to here, then let fall
constexpr double kAway = 600.0;        // far enough that the fire comes in low
constexpr int kLowHead = 72;

// The hero's feet, tick by tick, after a jump from the ground (y grows downward).
constexpr double kJumpFeet[] = {451.0, 440.0, 436.0, 432.0, 428.7, 425.3, 422.0, 419.3, 416.7, 414.0, 412.0, 410.0};

// Ticks until one of the dragon's fireballs meets the hero if he keeps his speed, or -1;
// *height: where the fireball is then.
int Threat(const CBossDragon* dragon, int horizon, double* height) {
  for (int k = 0; k <= horizon; ++k)
    for (int i = 0; i < CTheGame::nIloscRun; ++i) {
      auto* nut = dynamic_cast<CNut*>(CTheGame::tabRun[i].lpObject);
      if (!nut || nut->m_lpShooter != dragon || nut->fDead) continue;
      const double nx = nut->x + nut->vx * k;
      const double ny = nut->y - nut->vy * k;
      const double hx = Hero().dX + Hero().vx * k;
      if (std::fabs(nx - hx) < 15.0 && ny + 8.0 > Hero().dY - 34.0 && ny - 8.0 < Hero().dY) {
        *height = ny;
        return k;
      }
    }
  return -1;
}

// Ticks a jump takes to lift the feet over a fireball at that height (the table's length:
// out of reach).
int TicksOver(double height) {
  int n = 0;
  while (n < static_cast<int>(std::size(kJumpFeet)) && kJumpFeet[n] > height - 8.0) ++n;
  return n;
}

// Toward x, letting go early enough that the hero's slide (half a pixel per tick slower
// each tick) ends there: beside the body every pixel counts.
std::string Onto(double x) {
  const double stop = Hero().dX + Hero().vx * std::fabs(Hero().vx);
  if (stop < x - 1.5) return Hero().vx < -0.1 || Hero().fTurnLeft ? "" : "right";
  if (stop > x + 1.5) return Hero().vx > 0.1 || Hero().fTurnRight ? "" : "left";
  return "";
}

void TraceDragon(const CBossDragon& d, int threat) {
  std::printf("  dragon neck %d step %d head %d,%d aim %d jaw %d kind 0x%x swing %d burst %d rounds %d lowered %d "
              "started %d bottom %d hiding %d hidden %d slide %.1f recoil %d lives %d threat %d\n",
              d.nNeckFrame, d.nNeckStep, d.nHeadX, d.nHeadY, d.nHeadFrame, d.fJawOpen, d.GetFlags(), d.fSwing,
              d.fBurst, d.nFireRounds, d.fLowered, d.fLowerStarted, d.fBottomReached, d.fHiding, d.fHidden,
              d.dSlide, d.nRecoil, d.nLives, threat);
}

}  // namespace

bool FightDragon(scenario::Game& game) {
  // The dragon is built once the view comes near it.
  for (int t = 0; t < 300 && !g_lpBossDragonManager->Instance(0); ++t) Step(game, Toward(kStrikeSpot));
  CBossDragon* dragon = g_lpBossDragonManager->Instance(0);
  if (!dragon) {
    SetFailure("dragon: never built");
    return false;
  }
  bool approach = false;  // on the way in to the body
  return Fight(
      game, "dragon", 4000,
      [&](int t) -> std::string {
        double height = 0.0;
        const int threat = Threat(dragon, 14, &height);
        if (Tracing()) TraceDragon(*dragon, threat);
        const bool stampable = dragon->GetFlags() & kKindCreature;
        // A fireball coming in low enough: over it, in the stride.
        if (threat >= 0 && threat <= TicksOver(height) && !Hero().fInAir)
          return Hero().vx > 1.0 ? "right jump" : "jump";
        if (!dragon->fSwing && !dragon->fLowered && !dragon->fHiding && !dragon->fHidden && !dragon->nRecoil)
          return Toward(kStrikeSpot);  // not placed yet: on until it comes into view
        // A life taken: off the head in the bounce, and clear of it while it slides away and
        // back and breathes along the ground.
        if (dragon->fHiding || dragon->fHidden) return Hero().fInAir ? "left" : Toward(kAway);
        if (dragon->nRecoil) return Toward(kStampSpot);
        if (dragon->fSwing) {
          // In from afar as the neck leaves a held burst (or starts from the ground): the
          // body is reached before the next held burst breathes, and fire from midway
          // passes in front of it.
          const int neck = dragon->nNeckFrame;
          const bool leaving = (dragon->nNeckStep > 0 && neck < CBossDragon::kNeckMiddle) ||
                               (dragon->nNeckStep < 0 && neck > CBossDragon::kNeckMiddle);
          if (leaving && Hero().dX > kAway - 20.0) approach = true;
          if (!approach) return Toward(kAway);
          // Held high, the dragon takes a blow anywhere: the fist on its body.
          if (stampable && std::fabs(Hero().dX - kStrikeSpot) < 4.0 && std::fabs(Hero().vx) < 0.6)
            return t % 2 ? "punch" : "";
          return Onto(kStrikeSpot);
        }
        approach = false;
        // Lowered: stamped on as it reaches the ground, up clear of the head's side first.
        if (dragon->nNeckFrame == CBossDragon::kNeckGround && stampable) {
          if (!Hero().fInAir) return std::fabs(Hero().dX - kStampSpot) < 4.0 ? "jump" : Onto(kStampSpot);
          return Hero().dY < 418.0 && Hero().dX < kOverHead ? "right" : "";
        }
        // Rising from the ground after its fire there: back to the body once the head is up.
        if (dragon->fBottomReached)
          return dragon->nNeckStep < 0 && dragon->nNeckFrame < kLowHead ? Toward(kStrikeSpot) : Toward(kAway);
        return Toward(kStampSpot);
      },
      [] { return fBossDefeated != 0; });
}

}  // namespace boss_fight
