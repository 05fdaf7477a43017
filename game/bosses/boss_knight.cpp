/*
 * Runs a boss through a cycle of states, each with a handler that acts on the entry tick and at
 * the end of the animation, and passes on through Change. Walking leads to attacks, every second
 * attack to a rest, and a blow during the rest to hurt, shooting and then attacking or walking
 * again. After the handler, Run checks whether the hero has got past and, if so, breaks off a
 * living knight's state for the teleport. fFresh links Kill to the states: Change sets it and a
 * blow uses it up.
 */
#include "bosses/boss_knight.h"

#include <cmath>

#include "base/globals.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "objects/nut_manager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kAttackReach = 125.0;  // the hero nearer than this to its left is attacked
constexpr double kWalkReach = 200.0;    // nearer than this it walks on, farther it waits
constexpr double kLunge = 2.0;
constexpr double kCreep = 0.7;
constexpr double kPassed = 30.0;
constexpr double kMissileSpeed = 7.0;
constexpr int kStepFrame = 14;
constexpr int kShotFrame = 15;

}  // namespace

CBossKnight::CBossKnight(Level* level) : CBoss(level, "BossKnight") {}

// Without a hero this is the knight's own x, which the distance tests take for a hero within
// attack reach.
double CBossKnight::HeroX() const { return g_lpKezo ? g_lpKezo->dX : x; }

void CBossKnight::Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  PlaceCommon(kKindCreature, displayPriority, sprites, sounds);
  ClearStates();
  fWalk = 1;
  fFresh = 1;
  dWalkSpeed = kWalkSpeed;
  nRestCount = nAttackCount = nShootCount = 2;
  nLives = kLives;
  dStartX = x;
  dStartY = y;
  vx = dWalkSpeed;
  vy = 0.0;
  ChooseSprite();
  EnterRun();
}

void CBossKnight::ClearStates() {
  fWalk = fWalkWait = fAttack = fRest = fShoot = 0;
  fStandAfterAttack = fStandAfterShoot = fHurt = fTeleport = 0;
}

void CBossKnight::ChooseSprite() {
  const char* label = nullptr;
  if (fDead)
    label = "BossKnightSprDie";
  else if (fWalkWait)
    label = "BossKnightSprWalkWait";
  else if (fAttack)
    label = "BossKnightSprAttack";
  else if (fRest)
    label = "BossKnightSprRest";
  else if (fStandAfterAttack)
    label = "BossKnightSprStandAfterAttack";
  else if (fStandAfterShoot)
    label = "BossKnightSprStandAfterShoot";
  else if (fShoot)
    label = "BossKnightSprShoot";
  else if (fHurt)
    label = "BossKnightSprHit";
  else if (fWalk || fTeleport)
    label = "BossKnightSprWalk";
  CBoss::ChooseSprite(label ? SpriteOf(label) : nullptr);
}

void CBossKnight::Change(int& from, int& to) {
  from = 0;
  to = 1;
  // Lets Kill act again in the new state. A cycle restarted by setting nFrame to 0 does not pass
  // here, so a rest of two cycles can cost only one life.
  fFresh = 1;
  ChooseSprite();
}

int CBossKnight::Run(Cmanager*, Cmanager* actors) {
  PlaceSourcesAtHero();
  CarrierStep();
  StepAnimation();
  if (fDead)
    Die();
  else if (fWalk)
    Walk();
  else if (fWalkWait)
    WalkWait();
  else if (fAttack)
    Attack();
  else if (fRest)
    Rest();
  else if (fStandAfterAttack)
    StandAfterAttack();
  else if (fShoot)
    Shoot();
  else if (fStandAfterShoot)
    StandAfterShoot();
  else if (fHurt)
    Hurt();
  else if (fTeleport)
    Teleport();
  DisplayKnight();
  if (!fDead) {
    // A hurt or teleporting knight leaves no body in the actor map.
    if (!fTeleport && !fHurt) WriteBody(actors);
    // Tested after the handler, so it overrides the state just chosen, even hurt and the shots
    // that would follow. At x = 1000 a hero at 1031 sets it off and one at 1030 does not.
    if (!fTeleport && x + kPassed < HeroX()) {
      ClearStates();
      fTeleport = 1;
      // Refills the count in case a rest was cut short after its first cycle.
      nRestCount = 2;
      ChooseSprite();
    }
  }
  LockCamera(kCameraOffset, kCameraRange);
  return 0;
}

void CBossKnight::DisplayKnight() {
  if (!fTeleport) {
    Display();
    return;
  }
  // The knight stands still under the flash.
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, static_cast<int>(x), static_cast<int>(y), lpSprite, 0, 0);
  Sprite* flash = SpriteOf("BossKnightSprTeleport");
  if (flash && nFrame < flash->phases)
    WpiszSieDoDisplay(nDisplayPriority + 1, static_cast<int>(x), static_cast<int>(y), flash, nFrame, 0);
}

void CBossKnight::Walk() {
  if (IsEntryTick()) {
    x += vx;
    return;
  }
  if (IsCycleEnd()) {
    const double hero = HeroX();
    // At x = 1000 a hero at 900 is attacked, one at 850 keeps the knight walking for another
    // cycle, and one at 750 makes it wait.
    if (hero > x - kAttackReach) {
      // Attack moves x by its own step. vx stays 0 until a way back into the walk restores it from
      // dWalkSpeed, which each change to fWalk must do first.
      vx = 0.0;
      Change(fWalk, fAttack);
    } else if (hero >= x - kWalkReach) {
      nFrame = 0;
    } else {
      vx = 0.0;
      Change(fWalk, fWalkWait);
    }
    x += vx;
    return;
  }
  x += vx;
  if (nFrame == kStepFrame || nFrame == FrameCount() - 3) PlayOn(nSourceLegs, "BossKnightSndWalk");
}

void CBossKnight::WalkWait() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossKnightSndWalkWait");
  } else if (IsCycleEnd()) {
    vx = dWalkSpeed;
    Change(fWalkWait, fWalk);
  } else if (nFrame < 12 || nFrame > 70) {
    x -= kCreep;
  }
}

void CBossKnight::Attack() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossKnightSndAttack");
    x -= kLunge;
  } else if (IsCycleEnd()) {
    // Starts at 2: the first attack brings it to 1 and leads to standing, the second to 0, which
    // refills it and leads to the rest.
    if (--nAttackCount == 0) {
      nAttackCount = 2;
      Change(fAttack, fRest);
    } else {
      Change(fAttack, fStandAfterAttack);
    }
  } else {
    x -= kLunge;
  }
}

void CBossKnight::Rest() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossKnightSndRest");
  } else if (IsCycleEnd()) {
    if (--nRestCount == 0) {
      nRestCount = 2;
      Change(fRest, fStandAfterAttack);
    } else {
      nFrame = 0;
    }
  }
}

void CBossKnight::AttackOrWalk(int& from) {
  if (HeroX() > x - kAttackReach) {
    Change(from, fAttack);
  } else {
    vx = dWalkSpeed;
    Change(from, fWalk);
  }
}

void CBossKnight::StandAfterAttack() {
  if (IsEntryTick())
    PlayOn(nSourceMouth, "BossKnightSndStandAfterAttack");
  else if (IsCycleEnd())
    AttackOrWalk(fStandAfterAttack);
}

void CBossKnight::Shoot() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossKnightSndShoot");
  } else if (IsCycleEnd()) {
    // Shooting lasts two cycles, and frame 15 fires in each.
    if (--nShootCount == 0) {
      nShootCount = 2;
      Change(fShoot, fStandAfterShoot);
    } else {
      nFrame = 0;
    }
  } else if (nFrame == kShotFrame) {
    FireMissile();
  }
}

void CBossKnight::StandAfterShoot() {
  if (IsEntryTick())
    PlayOn(nSourceMouth, "BossKnightSndStandAfterShoot");
  else if (IsCycleEnd())
    AttackOrWalk(fStandAfterShoot);
}

void CBossKnight::Hurt() {
  if (IsEntryTick())
    PlayOn(nSourceMouth, "BossKnightSndHit");
  else if (IsCycleEnd())
    Change(fHurt, fShoot);
}

void CBossKnight::Teleport() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossKnightSndTeleport");
    return;
  }
  Sprite* flash = SpriteOf("BossKnightSprTeleport");
  const int flashFrames = SpriteFrames(flash);
  if (nFrame < flashFrames) return;
  // The flash runs twice when the knight is away from its start: once where it stands, then, after
  // x and y are set back, once at the start. The second time x equals dStartX, having been copied
  // from it, and the walk resumes.
  if (x == dStartX) {
    vx = dWalkSpeed;
    Change(fTeleport, fWalk);
  } else {
    x = dStartX;
    y = dStartY;
    nFrame = 0;
  }
}

void CBossKnight::Die() {
  if (IsEntryTick()) {
    PlayOn(nSourceMouth, "BossKnightSndDie");
  } else if (IsCycleEnd()) {
    nFrame = FrameCount() - 1;
    DefeatedFlow("SndBossDefeated", 1);
  }
}

void CBossKnight::FireMissile() {
  if (!g_lpNutManager) return;
  const double hx = HeroX();
  const double hy = g_lpKezo ? g_lpKezo->dY : y;
  const double dx = hx - x;
  const double dy = y - hy - 20.0;  // upward: toward the point 20 below the hero
  // With dx = -300 and dy = 400 the length is 500, so the shot gets 7 * -300 / 500 = -4.2 across
  // and 5.6 upward.
  const double d = std::hypot(dx, dy);
  // A hero standing on the aim point gives no direction: the shot goes the way it faces.
  const double svx = d > 0.0 ? kMissileSpeed * dx / d : -kMissileSpeed;
  const double svy = d > 0.0 ? kMissileSpeed * dy / d : 0.0;
  g_lpNutManager->ShootAt(x - 20.0, y - 80.0, svx, svy, 0.0, 0.05, 0.9999, SpriteOf("BossKnightSprFireMissile"), this,
                          nullptr, 0);
}

int CBossKnight::Kill(double) {
  // After a hurt fFresh stays 0 until the next Change, and dying never calls Change, so further
  // blows in either state cost nothing.
  if (!fFresh) return 1;
  if (!fRest) {
    PlayOn(nSourceArmour, "BossKnightSndArmorCreak");
    fFresh = 0;
    return 1;
  }
  if (--nLives <= 0) {
    nLives = 0;
    fDead = 1;
    fHurt = 0;
  } else {
    fDead = 0;
    fHurt = 1;
  }
  // Spelled out rather than done by ClearStates, which would also wipe the fHurt set just above.
  fWalk = fWalkWait = fAttack = fRest = fShoot = 0;
  fStandAfterAttack = fStandAfterShoot = fTeleport = 0;
  // The rest ended early, so the next one must start again with both cycles.
  nRestCount = 2;
  ChooseSprite();
  fFresh = 0;
  return 1;
}

int CBossKnight::Hit(double hitVx, double) { return Kill(hitVx); }
