/*
 * Simulates a walking creature that can be stunned, carried, thrown and killed. Init takes the
 * sprites and enters it in the run list; each Run then probes ground and walls through
 * MoveOnGround, changes the speed, moves, writes the living creature into the actors map and lets
 * ChooseSprite enter it for display. Hit, Kill, Carry and Throw set state that the next Run acts
 * on. Map y grows downwards while vy counts upwards, so a move is y -= vy and a fall has a
 * negative vy.
 */
#include "release/monster.h"

#include <vector>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kPassMask = kKindRope;  // the probes look through ropes
constexpr double kFootDepth = -6.0;    // how far a standing creature's feet look down
constexpr double kSlopeLimit = 6.0;


CTheGame* OwnerAt(Cmanager* cm, double px, double py) {
  return cm ? static_cast<CTheGame*>(cm->check(Pixel(px), Pixel(py))) : nullptr;
}

// A probe from (px, py) along (*dx, *dy) through the platform map; the owner met or null.
CTheGame* Probe(Cmanager* platforms, double px, double py, double* dx, double* dy) {
  // px and py are this function's own copies, so the caller keeps its start point; dx and dy are
  // the caller's and come back shortened by what is met.
  return CTheGame::ProbeMove(&px, &py, dx, dy, platforms, kPassMask, 1.0);
}

}  // namespace

CMonster::CMonster(Level* level) { lpLevel = level; }

// A killed creature does not give its record back, and neither does one with number 0. The sprites
// came from Init's caller and are dropped, not deleted.
CMonster::~CMonster() {
  if (!fDead && idWLevelu > 0)
    GiveRecordBack(*this, "CMonster::~CMonster:    mam odlozyc na level, a idWLevelu jest rowne zero");
  lpWalkRight = lpWalkLeft = lpDeadRight = lpDeadLeft = lpStunnedRight = lpStunnedLeft = lpSprite = nullptr;
}

void CMonster::ReadTuning() {
  if (qelCIni* ini = g_lpIniStwory) {
    // Speeds are pixels a tick, up to a tile (16 pixels); a missing value is 0 as before.
    constexpr const char* kFile = "Stwory.ini";
    dJumpPower = BoundedIniFloat(*ini, kFile, "Monster.Ruch", "JumpPower", 0.0, 0.0, 16.0);
    dGravity = BoundedIniFloat(*ini, kFile, "Monster.Ruch", "Gravity", 0.0, 0.0, 16.0);
    dInertion = BoundedIniFloat(*ini, kFile, "Monster.Ruch", "Inertion", 0.0, 0.25, 50.0);
    dWeight = BoundedIniFloat(*ini, kFile, "Monster.Ruch", "Weight", 0.0, 0.0, 48.0);
    dStunJumpPower = BoundedIniFloat(*ini, kFile, "Monster.Ruch", "StunJumpPower", 0.0, 0.0, 16.0);
    dKillJumpPower = BoundedIniFloat(*ini, kFile, "Monster.Ruch", "KillJumpPower", 0.0, 0.0, 16.0);
    MyShadowSize = static_cast<int>(BoundedIniInt(*ini, kFile, "Monster.Shadow", "ShadowSize", 0, 0, 200));
  }
  // The walking acceleration and the airborne gravity are divided by it: without it they
  // would be infinite, so the creature takes one tick to reach its speed instead.
  if (dInertion <= 0.0) {
    CObjectManager::Fault("dInertion>0", "%s", "CMonster::Init: nie podano: Monster.Ruch Inertion (taken as 1)");
    dInertion = 1.0;
  }
}

void CMonster::Init(int num, double px, double py, int speed, double resist, int displayPriority, Sprite* walkLeft,
                    Sprite* walkRight, Sprite* deadLeft, Sprite* deadRight, Sprite* stunnedLeft,
                    Sprite* stunnedRight) {
  idWLevelu = num;
  MyShadowSize = 60;
  nShadowPhase = 0;
  x = px;
  y = py;
  vx = vy = 0.0;
  fOnGround = fStunned = fDead = fCarried = 0;
  fDropPowerUp = 1;
  dWalkSpeed = speed * 0.5;
  ReadTuning();
  dResist = resist;
  dBounce = 0.0;
  nStunTimer = 0;
  nStunTime = 200;
  nKindFlags = kKindCreature;
  nFrame = 0;
  nRunPriority = kWalkPriority;
  nDisplayPriority = displayPriority;
  lpGround = nullptr;
  lpWalkLeft = walkLeft;
  lpWalkRight = walkRight;
  lpDeadLeft = deadLeft;
  lpDeadRight = deadRight;
  lpStunnedLeft = stunnedLeft;
  lpStunnedRight = stunnedRight;
  // The sprite has to be chosen before the run-list entry below, which takes Frames() from it. A
  // hero at the same x, or none, gives facing left.
  if (g_lpKezo && g_lpKezo->dX > x) {
    fFacingLeft = 0;
    lpSprite = lpWalkRight;
  } else {
    fFacingLeft = 1;
    lpSprite = lpWalkLeft;
  }
  WpiszSieDoRun(nRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame % Frames(), this, 0);
}

int CMonster::Frames() const { return SpriteFrames(lpSprite); }

int CMonster::Run(Cmanager* platforms, Cmanager* actors) {
  // While carried, the creature only changes its picture: no gravity, no stun countdown, no entry
  // in the actors map.
  if (!fCarried) {
    if (fStunned && dBounce != 0.0) {
      vy = dBounce;
      dBounce = 0.0;
    }
    if (fDead) {
      if (fDropPowerUp) {
        if (g_lpPowerUpManager) g_lpPowerUpManager->Shoot(kDropTable, idWLevelu, x, y - 20.0, vx / 2, vy, this);
        fDropPowerUp = 0;
      }
      // The dead skip the probes, so the ground does not stop them, and their gravity is not
      // divided by dInertion.
      vx = vx / 1.05;
      vy -= dGravity;
      x += vx;
      y -= vy;
      fOnGround = 0;
    } else {
      MoveOnGround(platforms, actors);
      if (!fOnGround) {
        // The fall is capped at the jump power: with Gravity 1, Inertion 2 and JumpPower 5, vy
        // drops by 0.5 a tick down to -5.
        vy -= dGravity / dInertion;
        if (vy < -dJumpPower) vy = -dJumpPower;
      }
      if (fStunned) {
        // Undoes the changes Hit made to the kind bits and both priorities, and turns the creature
        // towards the hero.
        if (nStunTimer > nStunTime) {
          fStunned = 0;
          nKindFlags = kKindCreature;
          nRunPriority = kWalkPriority;
          nDisplayPriority -= kStunDisplayStep;
          fFacingLeft = (g_lpKezo ? g_lpKezo->dX : x) <= x ? 1 : 0;
        }
        ++nStunTimer;
        if (vx > -0.5 && vx < 0.5)
          vx = 0.0;
        else if (vy == 0.0)
          vx = vx / 1.1;
      } else if (fFacingLeft) {
        if (vx < -dWalkSpeed) vx = -dWalkSpeed;
        SpeedUpLeft();
      } else {
        if (vx > dWalkSpeed) vx = dWalkSpeed;
        SpeedUpRight();
      }
      x += vx;
      y -= vy;
      // Others meet it in the shape of its first frame, under its current kind bits.
      if (actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, 0, 0, this, 0);
      fOnGround = 0;
    }
  }
  ChooseSprite();
  ++nFrame;
  return 0;
}

void CMonster::SpeedUpLeft() {
  if (vx - dWalkSpeed / dInertion > -dWalkSpeed) vx -= dWalkSpeed / dInertion;
}

void CMonster::SpeedUpRight() {
  if (vx + dWalkSpeed / dInertion < dWalkSpeed) vx += dWalkSpeed / dInertion;
}

void CMonster::RideBy(double dx, double dy) {
  fOnGround = 1;
  x += dx;
  y += dy;
}

void CMonster::MoveOnGround(Cmanager* platforms, Cmanager* actors) {
  // Last tick's ground moves the creature before the probes, so they start from the carried place.
  // RideBy also sets fOnGround, so gravity starts a tick after the ground is lost.
  if (lpGround) RideBy(lpGround->GetVX(), lpGround->GetVY());
  // The feet: one horizontal displacement that every probe meeting an obstacle shortens.
  double dx = vx;
  double dyL = vy == 0.0 ? kFootDepth : vy;
  double dyR = dyL;
  double vyNew = vy;
  CTheGame* leftFoot = Probe(platforms, x - 3, y - 2, &dx, &dyL);
  CTheGame* rightFoot = Probe(platforms, x + 3, y - 2, &dx, &dyR);
  CTheGame* inside = OwnerAt(platforms, x, y - 4);
  if (inside && inside->GetFlags() == kKindRope) inside = nullptr;
  // The feet are 6 pixels apart, so the height difference over 6 is the gradient: dyL -4, dyR -1
  // and vx 2 give slope 3 and raise the creature by 1 pixel.
  const double slope = dyR - dyL;
  if (slope == 0.0)
    vyNew = dyR;
  else if (slope > -kSlopeLimit && slope < kSlopeLimit && vx != 0.0)
    y -= slope * vx / kSlopeLimit;
  lpGround = nullptr;
  // The body probes, 25 and 15 pixels up, find walls. They share dx with the feet, so it ends as
  // the shortest free way.
  CTheGame* leftHigh = Probe(platforms, x - 3, y - 25, &dx, &vyNew);
  CTheGame* rightHigh = Probe(platforms, x + 3, y - 25, &dx, &vyNew);
  CTheGame* leftLow = Probe(platforms, x - 3, y - 15, &dx, &vyNew);
  CTheGame* rightLow = Probe(platforms, x + 3, y - 15, &dx, &vyNew);
  if (leftFoot) lpGround = leftFoot;
  if (rightFoot) lpGround = rightFoot;
  // Sliding stunned, it kills what it runs into; the first victim slows it, once a tick.
  if (fStunned && vx != 0.0 && actors && lpSprite) {
    // Collected first, so that nothing a Kill does to the map can disturb the walk over its
    // owners.
    std::vector<CTheGame*> victims;
    for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *lpSprite, nFrame % Frames(), 0); owner && *owner;
         ++owner)
      if (*owner != this) victims.push_back(static_cast<CTheGame*>(*owner));
    bool slowed = false;
    // Each victim gets a Kill, but later ones with the reduced speed: at vx 3 the first is given
    // -3 and, if that one dies, the next -2.
    for (CTheGame* victim : victims)
      if (victim->Kill(-vx) && !slowed) {
        vx = vx / 1.5;
        slowed = true;
      }
  }
  // The shortened dx closes the gap to the wall. Stunned, the creature rebounds at two thirds, 3
  // becoming -2; walking, it stops and turns. The right side wins when both meet a wall.
  if (rightLow || rightHigh) {
    vx = fStunned ? -vx / 1.5 : 0.0;
    x += dx;
    if (!fStunned) fFacingLeft = 1;
  } else if (leftLow || leftHigh) {
    vx = fStunned ? -vx / 1.5 : 0.0;
    x += dx;
    if (!fStunned) fFacingLeft = 0;
  }
  if (lpGround && (lpGround->GetFlags() & kKindCarrier)) SplitPosition(lpGround, &x, &y);
  if (lpGround && (lpGround->GetFlags() & kKindSteppedOn)) lpGround->OnSteppedOn();
  if (leftFoot || rightFoot) {
    fOnGround = 1;
    if (vy < 0.0) {
      if (fStunned) {
        // Taken from the full landing speed, before vy is replaced below: -6 stores a bounce of 3
        // for the next Run, while -1.8 gives 0.9 and ends the bouncing.
        dBounce = -vy / 2;
        if (dBounce > -1.0 && dBounce < 1.0) dBounce = 0.0;
      }
      vy = vyNew;
    }
    // Out of the ground it sank into; the map ends where no owner is found, so the walk
    // up ends within the map's height.
    if (inside && vy <= 0.0) {
      const int rows = platforms && platforms->screen() ? platforms->screen()->height() : 0;
      for (int steps = 0; steps < rows && OwnerAt(platforms, x, y - 4); ++steps) y -= 1.0;
    }
  }
}

void CMonster::ChooseSprite() {
  if (fFacingLeft)
    lpSprite = fDead ? lpDeadLeft : fStunned ? lpStunnedLeft : lpWalkLeft;
  else
    lpSprite = fDead ? lpDeadRight : fStunned ? lpStunnedRight : lpWalkRight;
  // The death animation stops on its last frame.
  if (fDead && nFrame >= Frames()) nFrame = Frames() - 1;
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame % Frames(), 0);
}

double CMonster::Carry(int, double px, double py) {
  x = px;
  y = py;
  fCarried = 1;
  return dWeight;
}

// The stun timer starts again, so a stunned creature slides for its full time after the throw.
// With power 4 and a thrower moving at 1, vx is -3 to the left and 5 to the right.
void CMonster::Throw(Cmanager*, int facingLeft, double power, double throwerVx) {
  fCarried = 0;
  vy = 0.0;
  nStunTimer = 0;
  vx = facingLeft ? throwerVx - power : power + throwerVx;
}

int CMonster::Kill(double knockBackVx) {
  fDead = 1;
  nFrame = 0;
  vx = knockBackVx;
  vy = dKillJumpPower;
  return 1;
}

// Gives 1 for a kill and 2 for a stun; a strength equal to dResist still only stuns.
int CMonster::Hit(double hitVx, double strength) {
  if (strength > dResist) return Kill(hitVx);
  // Without this exit a second hit would raise nDisplayPriority again, while recovery lowers it
  // once.
  if (fStunned) return 2;
  nStunTimer = 0;
  fStunned = 1;
  vx = hitVx / 2;
  vy = dStunJumpPower;
  nKindFlags = kKindAttacked;
  nRunPriority = kStunPriority;
  nDisplayPriority += kStunDisplayStep;
  return 2;
}
