// The worm: waited for beside the place where it comes up, struck while it throws (its
// fish flies over the hero's head that close), its fish jumped or fled on the way there,
// and its dead body jumped on the way to the exit.
#include "fight_steps.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "bosses/boss_warm_manager.h"

namespace boss_fight {
namespace {

// Where the hero stands to strike it: his fist (4 to 15 pixels ahead of him) meets its
// 32-pixel body, while his own body (6 pixels each side) stays clear of its 40-pixel bite.
constexpr double kStrikeDistance = 28.5;
constexpr double kPunchSlack = 2.5;
constexpr double kWormHeight = 50.0;
constexpr double kFishHalfHeight = 5.0;
// Nearer the worm than this a fish still flies above his head.
constexpr double kUnderTheFish = 38.0;
// How high a jump has him within a few ticks: a fish lower than this passes under him.
constexpr double kJumpClears = 24.0;
constexpr double kFishJumpGap = 30.0;
constexpr double kFishBackOff = 70.0;
constexpr double kFishBrokenGap = 40.0;

// Calls f for each fish of the worm's in the run list.
template <class F>
void EachFish(const CBossWarm* worm, F f) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* nut = dynamic_cast<CNut*>(CTheGame::tabRun[i].lpObject))
      if (nut->m_lpShooter == worm) f(nut);
}

// Whether a fish has not yet sunk below the hero's feet (a fish breaks on the ground and
// sinks through it).
bool Up(const CNut* fish) { return fish->y - kFishHalfHeight < Hero().dY; }

// The nearest fish of the worm's that may still strike the hero: one still up that flies
// at him or is close by, or one broken within reach. Null when none.
CNut* FishNear(const CBossWarm* worm) {
  CNut* nearest = nullptr;
  EachFish(worm, [&](CNut* fish) {
    const double gap = Hero().dX - fish->x;
    const bool threat = fish->fDead ? std::fabs(gap) < kFishBackOff
                                    : std::fabs(gap) < kFishJumpGap || gap * fish->vx > 0.0;
    if (Up(fish) && threat && (!nearest || std::fabs(gap) < std::fabs(Hero().dX - nearest->x))) nearest = fish;
  });
  return nearest;
}

bool FishUp(const CBossWarm* worm) {
  bool up = false;
  EachFish(worm, [&](CNut* fish) { up = up || Up(fish); });
  return up;
}

}  // namespace

bool FightWorm(scenario::Game& game) {
  CBossWarm* worm = g_lpBossWarmManager->Instance(0);
  return Fight(
      game, "worm", 2500,
      [&](int t) -> std::string {
        if (Tracing())
          std::printf("  worm x %.1f show %d attack %d wounder %d hide %d die %d left %d bit %d vuln %d lives %d "
                      "frame %d; hero faces %s attack %d\n",
                      worm->x, worm->fShow, worm->fAttack, worm->fWounder, worm->fHide, worm->fDie, worm->fLeft,
                      worm->fBitHero, worm->fVulnerable, worm->nLives, worm->nFrame,
                      Hero().fFacingLeft ? "left" : "right", Hero().fAttack);
        if (Tracing())
          EachFish(worm, [](CNut* fish) {
            std::printf("  fish %.1f,%.1f vx %.2f dead %d\n", fish->x, fish->y, fish->vx, fish->fDead);
          });
        if (worm->x == 0.0) return Go("right");  // not placed yet
        // Dead, its body still hurts: up from where he stands, then over it toward the exit.
        if (worm->fDie) {
          if (FishUp(worm)) return "";  // its last fish passes over him first and sinks
          if (Hero().dX > worm->x) return Go("right");
          return Hero().dY < worm->y - kWormHeight ? "right jump" : "jump";
        }
        // Beside it on his side, just out of its bite's reach with its body within the
        // fist's: the fish flies over his head.
        const double spot = worm->x + (Hero().dX < worm->x ? -kStrikeDistance : kStrikeDistance);
        if (worm->fWounder && worm->fVulnerable && std::fabs(Hero().dX - spot) < kPunchSlack)
          return t % 2 ? "punch" : "";
        // Caught on the way by its fish: it leaves the worm over his head and sinks as it
        // flies, so close to the worm it passes above him; further off he jumps it once it
        // is low, and backs off from it while it is at his head's height.
        if (CNut* fish = FishNear(worm); fish && std::fabs(Hero().dX - worm->x) > kUnderTheFish) {
          const double gap = std::fabs(Hero().dX - fish->x);
          const char* away = fish->x < Hero().dX ? "right" : "left";
          if (fish->fDead) return gap < kFishBrokenGap ? Go(away) : "";  // broken: it sinks away
          const bool low = fish->y - kFishHalfHeight > Hero().dY - kJumpClears;
          if (low) return gap < kFishJumpGap && Hero().fOnGround ? "jump" : "";
          // Still high where he would meet it at his pace: on in under it.
          const double pace = std::max(0.0, worm->x > Hero().dX ? Hero().vx : -Hero().vx);
          const double fishOut = std::fabs(fish->x - worm->x), heroOut = std::fabs(Hero().dX - worm->x);
          if (pace > 1.0 && fishOut + std::fabs(fish->vx) * (heroOut - fishOut) / (pace + std::fabs(fish->vx)) <
                                kUnderTheFish)
            return StopAt(spot);
          return gap < kFishBackOff ? Go(away) : "";
        }
        return StopAt(spot);
      },
      [worm] {
        return worm->fDie && Hero().fOnGround && Hero().dX > worm->x + kStrikeDistance && !FishUp(worm);
      });
}

}  // namespace boss_fight
