/*
 * Simulates a box that falls, slides, bounces and can be carried. Init enters it in the run list;
 * while it is free, Run lets Move settle contacts and speeds, then applies gravity, friction and
 * the step, and writes the box into the actor map. While it is carried, Carry sets the position
 * and Run only draws, until Throw gives it a speed. fSupported links the methods: MoveBy and Move
 * set it, Run reads it to hold back gravity and clears it.
 */
#include "objects/box.h"

#include <algorithm>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CBox::CBox(Level* level) {
  lpLevel = level;
  nKindFlags = kKindBox;
}

CBox::~CBox() { m_lpSprite = nullptr; }

void CBox::Init() {
  if (!g_lpIniStwory) return;
  // The fall gains Gravity a tick up to JumpPower, within a tile.
  dJumpPower = BoundedIniFloat(*g_lpIniStwory, "Stwory.ini", "Box.Ruch", "JumpPower", 6.0, 0.0, 16.0);
  dGravity = BoundedIniFloat(*g_lpIniStwory, "Stwory.ini", "Box.Ruch", "Gravity", 0.5, 0.0, 16.0);
  MyShadowSize = StworyShadowSize(*g_lpIniStwory, "Box.Shadow", 40);
}

void CBox::Init(int number, double px, double py, int weight, int displayPriority, Sprite* sprite) {
  idWLevelu = number;
  x = px;
  y = py;
  dWeight = weight;
  nDisplayPriority = displayPriority;
  m_lpSprite = sprite;
  vx = vy = dBounce = 0.0;
  fCarried = fThrown = fSupported = 0;
  fDead = 0;
  m_lpBelow = nullptr;
  nFrameCounter = 0;
  fHasDrop = 1;
  MyShadowSize = 40;
  nShadowPhase = 0;
  nKindFlags = kKindBox;
  nRunPriority = kRunPriority;
  if (m_lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpSprite, 0, this, 0);
}

void CBox::Draw() {
  if (m_lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, 0, 0);
}

// Riding on a support counts as being held up, except in a throw, where gravity must go on
// working.
void CBox::MoveBy(double dx, double dy) {
  if (!fThrown) fSupported = 1;
  x += dx;
  y += dy;
}

int CBox::Run(Cmanager* platforms, Cmanager* actors) {
  if (!fCarried) {
    // A bounce found by Move waits until the next tick, because the landing tick still needs vy
    // for the last step down to the floor.
    if (dBounce != 0.0) {
      vy = dBounce;
      dBounce = 0.0;
    }
    Move(platforms, actors);
    if (!fSupported) {
      vy -= dGravity;
      // With gravity 0.5 and dJumpPower 6, a fall from rest reaches its limit after 12 ticks.
      if (vy < -dJumpPower) vy = -dJumpPower;
    }
    if (vx > -0.5 && vx < 0.5)
      vx = 0.0;
    else if (vy == 0.0)
      vx *= kSlowDown;
    x += vx;
    y -= vy;
    if (actors && m_lpSprite) actors->write(Pixel(x), Pixel(y), *m_lpSprite, 0, 0, this, 0);
  }
  // Support has to be found afresh each tick; a flag left standing would let the box hang in the
  // air.
  fSupported = 0;
  Draw();
  ++nFrameCounter;
  return IsOffScreen(m_lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CBox::Move(Cmanager* platforms, Cmanager* actors) {
  if (m_lpBelow) MoveBy(m_lpBelow->GetVX(), m_lpBelow->GetVY());
  const FeetProbe feet = ProbeFeet(platforms, x, y - 1.0, 3.0, vx, vy == 0.0 ? -6.0 : vy, 0, y - 3.0, 0);
  CTheGame* const floorLeft = feet.left;
  CTheGame* const floorRight = feet.right;
  CTheGame* point = feet.point;
  if (point && (point->GetFlags() == kKindRope || point->GetFlags() == kKindCameraStop)) point = nullptr;
  double hx = feet.dx;
  FollowSlope(feet, vx, vy, &y);
  m_lpBelow = nullptr;
  double wy = vy;
  const double walls[4][2] = {{-5.0, -15.0}, {5.0, -15.0}, {-5.0, -6.0}, {5.0, -6.0}};
  bool wallHit = false;
  // The four probes share hx and wy, so each one goes on from what the earlier ones left of the
  // step.
  for (const auto& w : walls) {
    const double px = x + w[0], py = y + w[1];
    if (ProbeMove(&px, &py, &hx, &wy, platforms, 0, 1.0)) wallHit = true;
  }
  if (floorLeft) m_lpBelow = floorLeft;
  if (floorRight) m_lpBelow = floorRight;
  const int flags = m_lpBelow ? m_lpBelow->GetFlags() : 0;
  // A moving box knocks over what it runs into and bounces back from the first that falls.
  if (vx != 0.0 && actors && m_lpSprite) {
    const int frames = SpriteFrames(m_lpSprite);
    bool bounced = false;
    // The owner list ends with a null entry and may hold the box itself, which is skipped. vx
    // changes at the first success, so owners after it are struck with the new speed.
    for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *m_lpSprite, nFrameCounter % frames, 0);
         owner && *owner; ++owner) {
      auto* other = static_cast<CTheGame*>(*owner);
      if (other == this) continue;
      if (other->Kill(-vx) && !bounced) {
        bounced = true;
        vx *= kRebound;
      }
    }
  }
  if (wallHit) {
    vx *= kRebound;
    x += hx;
  }
  RestOn(m_lpBelow, flags, &x, &y);
  if (floorLeft || floorRight) {
    if (!fThrown) fSupported = 1;
    if (vy < 0.0) {
      // Half the speed comes back: vy -6 gives 3, while -1.5 gives 0.75, which is under 1 and is
      // dropped so that the box comes to rest.
      dBounce = -0.5 * vy;
      if (dBounce > -1.0 && dBounce < 1.0) dBounce = 0.0;
      // No further down than the floor lets it: a box at rest stays where it lies.
      vy = std::max(wy, std::max(feet.dyLeft, feet.dyRight));
      fThrown = 0;
    }
  }
  if (point && vy <= 0.0) LiftOutOfGround(platforms, x, &y, 3.0);
}

double CBox::Carry(int, double px, double py) {
  x = px;
  y = py;
  fCarried = 1;
  return dWeight;
}

// The direction mirrors only a: with a 6 and b 2, vx is -4 for direction 1 and 8 for any other.
void CBox::Throw(Cmanager*, int direction, double a, double b) {
  fThrown = 1;
  fCarried = 0;
  fSupported = 0;
  vx = direction == 1 ? b - a : a + b;
  vy = 0.0;
}

// Unlike a bomb, the box stores where it was left, with x held at 1 or more.
void CBox::ReturnToLevel() {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu <= 0 || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CBox::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  if (x < 1.0) x = 1.0;
  Lobject& record = (*level)[idWLevelu];
  record.x = Pixel(x);
  record.y = Pixel(y);
  record.type |= Lobject::type_active;
  level->update(idWLevelu);
}
