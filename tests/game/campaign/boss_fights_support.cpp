#include "boss_fights.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/globals.h"
#include "bosses/boss_glassy_knight.h"
#include "bosses/boss_glassy_knight_manager.h"
#include "bosses/boss_knight.h"
#include "bosses/boss_knight_manager.h"
#include "bosses/boss_rhino_manager.h"
#include "bosses/boss_warm_manager.h"
#include "bosses/boss_rock_pile.h"
#include "bosses/boss_rock_pile_manager.h"
#include "bosses/stalactite.h"
#include "hero/kezo.h"
#include "objects/key.h"
#include "objects/nut.h"

namespace boss_fight {
namespace {

std::string g_failure;

// ZEMBRA_FIGHT_TRACE=1 prints every tick of a fight (for tuning a fight's keys).
bool Tracing() {
  static const bool on = std::getenv("ZEMBRA_FIGHT_TRACE") != nullptr;
  return on;
}

CKezo& Hero() { return *g_lpKezo; }

// The keys that take the hero toward x (within slack), "" once there. A player lets the hero come to a stop before walking the other way (a turn struck while
// still sliding the other way holds him in place).
// Nor while he still turns the other way: a turn struck during one the other way sets both
// turn flags, and with both on the hero's turn never ends (he stands locked).
std::string Toward(double x, double slack = 3.0) {
  if (Hero().dX < x - slack) return Hero().vx < -0.1 || Hero().fTurnLeft ? "" : "right";
  if (Hero().dX > x + slack) return Hero().vx > 0.1 || Hero().fTurnRight ? "" : "left";
  return "";
}
// The key toward x, or "" while the hero still slides the other way.
std::string Go(const char* key) { return Toward(std::string(key) == "right" ? 1e9 : -1e9); }

// Runs the fight: each tick the policy names the keys; done() ends it. The hero must keep
// every heart.
template <class Policy, class Done>
bool Fight(scenario::Game& game, const char* name, int limit, Policy policy, Done done) {
  g_failure.clear();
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
      g_failure = text;
      return false;
    }
  }
  if (done()) return true;
  g_failure = std::string(name) + ": the boss still stands";
  return false;
}

// The nearest thrown thing still flying or rolling within reach ahead of the hero (right of
// him), or null.
CNut* NutAhead(double reach) {
  CNut* nearest = nullptr;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* nut = dynamic_cast<CNut*>(CTheGame::tabRun[i].lpObject)) {
      const double ahead = nut->x - Hero().dX;
      if (ahead > -10.0 && ahead < reach && (!nearest || nut->x < nearest->x)) nearest = nut;
    }
  return nearest;
}

}  // namespace

const std::string& Failure() { return g_failure; }

void Step(scenario::Game& game, const std::string& keys) {
  game.Play(scenario::Script("0:" + (keys.empty() ? std::string() : " " + keys)));
  game.Frame();
}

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
      game, "rock pile", 3000,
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
