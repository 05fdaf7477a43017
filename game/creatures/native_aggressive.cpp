/*
 * Runs the warrior as a state machine over its flags, with fDead above the others. In a tick, Run
 * carries it along with its ground, steps the clock, lets CheckCollision correct position, speed
 * and state, then runs the step of the first flag set and draws. The steps change state mostly
 * when their animation ends, and call ChooseSprite(1) once the new flags are set. Edge scans and
 * jumps begin in CheckCollision; WatchStep and JumpStep then play them.
 */
#include "creatures/native_aggressive.h"

#include <cmath>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/nut_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
constexpr double kDegree = 0.017453292519444445;
constexpr double kReachX = 70.0;
constexpr double kReachY = 20.0;
constexpr double kShotSpeed = 6.0;
constexpr double kShotAbove = 70.0;  // the lob aims this far above the hero
constexpr double kDeadBreaks = 0.9523809523809523;
}  // namespace

CAgressiveNative::CAgressiveNative(Level* level) : CNative(level, "AgressiveNative") {
  nKindFlags = kKindCreature;
  // One entry per whole degree, the unit of the scan and of JumpSpeedX. Angle 0 points straight up
  // and 90 to the right.
  for (int a = 0; a < 360; ++a) {
    dSin[a] = std::sin(a * kDegree);
    dCos[a] = std::cos(a * kDegree);
  }
}

void CAgressiveNative::Init() {
  qelCIni* ini = g_lpIniStwory;
  if (!ini) return;
  // Speeds and gains in pixels a tick, within a tile; Breaks is the part of a jump's speed
  // kept a tick.
  constexpr const char* kFile = "Stwory.ini";
  MyShadowSize = StworyShadowSize(*ini, "AgressiveNative.Shadow", 60);
  xSpeed = BoundedIniFloat(*ini, kFile, "AgressiveNative.Ruch", "xSpeed", 1.2, 0.0, 16.0);
  ySpeedJump = BoundedIniFloat(*ini, kFile, "AgressiveNative.Ruch", "ySpeedJump", 10.0, 0.0, 16.0);
  Gravity = BoundedIniFloat(*ini, kFile, "AgressiveNative.Ruch", "Gravity", 0.5, 0.0, 16.0);
  xAcceleration = BoundedIniFloat(*ini, kFile, "AgressiveNative.Ruch", "xAcceleration", 0.1, 0.0, 16.0);
  Breaks = BoundedIniFloat(*ini, kFile, "AgressiveNative.Ruch", "Breaks", 0.99, 0.0, 1.0);
}

int CAgressiveNative::Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites,
                           CSoundLabels* sounds) {
  Place(num, px, py, displayPriority, sprites, sounds);
  lpGround = nullptr;
  // The same object is placed again after a restart: it comes back alive.
  fDead = 0;
  fWalk = fFullJump = 1;
  fHurt = fAttack = fJump = fWatch = fShoot = fFar = 0;
  fScanDone = fTargetFound = nAngle = nJumpAngle = nTurns = 0;
  dLives = 3.0;
  // A nibble of 1 gives a delay of 16, so a new frame every 17 ticks; 0 gives a new frame each
  // tick.
  nFrameDelay = nFrameWait = 16 * ParameterDelay(num);
  fFacingLeft = x >= HeroX() ? 1 : 0;
  ChooseSprite(1);
  WpiszSieDoRun(kRunPriority, px, py, lpSprite, nFrame, this, 0);
  return 0;
}

// A dead native is drawn with the hit sprite, since Kill leaves fHurt set beside fDead. With reset
// 0 the frame number is kept, so a wall can turn the native round without restarting its
// animation.
void CAgressiveNative::ChooseSprite(int reset) {
  if (reset) nFrame = 0;
  const bool left = fFacingLeft != 0;
  const char* label = nullptr;
  if (fHurt)
    label = left ? "AgressiveSprHitLeft" : "AgressiveSprHitRight";
  else if (fWalk)
    label = left ? "AgressiveSprWalkLeft" : "AgressiveSprWalkRight";
  else if (fWatch)
    label = GameRandom() % 100 < 50 ? (left ? "AgressiveSprWatchLeft" : "AgressiveSprWatchRight")
                                    : (left ? "AgressiveSprWatch2Left" : "AgressiveSprWatch2Right");
  else if (fShoot)
    label = left ? "AgressiveSprShootLeft" : "AgressiveSprShootRight";
  else if (fAttack)
    label = left ? "AgressiveSprAttackLeft" : "AgressiveSprAttackRight";
  else if (fJump)
    label = left ? "AgressiveSprJumpLeft" : "AgressiveSprJumpRight";
  else if (fLand)
    label = left ? "AgressiveSprLandLeft" : "AgressiveSprLandRight";
  if (!label) {
    qelCHECK_TEXT(false, "0", left ? "AgressiveNative:   O Left???|!! " : "AgressiveNative:   O Right??????|!! ",
                  qelMsgAssertionFailed);
    label = left ? "AgressiveSprWatchLeft" : "AgressiveSprWatchRight";
  }
  if (Sprite* sprite = SpriteOf(label)) lpSprite = sprite;
}

int CAgressiveNative::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, NativePixel(x), NativePixel(y));
  if (lpGround) MoveBy(lpGround->GetVX(), lpGround->GetVY());
  StepClock();
  // A shooting native takes no steps of its own, and a dead one is meant to fall through its
  // ground, so neither is probed.
  if (!fDead && !fShoot) CheckCollision(platforms, actors);
  if (fDead)
    DeadStep();
  else if (fHurt)
    HitStep();
  else if (fWalk)
    WalkStep();
  else if (fAttack)
    AttackStep();
  else if (fWatch)
    WatchStep();
  else if (fShoot)
    ShootStep();
  else if (fJump)
    JumpStep();
  else if (fLand)
    LandStep();
  if (lpSprite) {
    // A dead native is still drawn but no longer entered in the actors map.
    if (!fDead && actors) actors->write(NativePixel(x), NativePixel(y + 3.0), *lpSprite, DrawnFrame(), 0, this, 0);
    WpiszSieDoDisplay(nDisplayPriority, NativePixel(x), NativePixel(y + 3.0), lpSprite, DrawnFrame(), 0);
  }
  // Cleared after the step, so that HitStep sees only a contact CheckCollision found in the same
  // tick.
  fOnGround = 0;
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CAgressiveNative::FaceHero() { fFacingLeft = HeroX() <= x ? 1 : 0; }

// Only a hero strictly on the side it faces counts. Facing left at x 200, a hero at 140 is in
// reach (200 < 210), one at 130 is not (200 < 200 fails).
int CAgressiveNative::HeroInReach() const {
  const double hx = HeroX();
  if (std::fabs(HeroY() - y) >= kReachY) return 0;
  if (fFacingLeft) return hx < x && x < hx + kReachX;
  return x < hx && hx - kReachX < x;
}

// The caller clears its own state flag. setSpeed is for starts after a landing or a blow, where vx
// is no longer the walking speed.
void CAgressiveNative::StartAttack(int setSpeed) {
  fAttack = 1;
  PlayLabel("NativeAgresSndAttack", nSource, CSoundLabels::kLoop);
  if (setSpeed) vx = fFacingLeft ? -xSpeed : xSpeed;
}

void CAgressiveNative::WalkStep() {
  if (FirstTickOf(1)) {
    PlayLabel("NativeAgresSndWalk", nSource);
  } else if (AnimationEnded()) {
    // Looked at once per walk cycle, when the animation ends, not on every tick.
    if (HeroInReach()) {
      fWalk = 0;
      StartAttack(0);
    }
    ChooseSprite(1);
  }
  // A gain that would reach xSpeed is left out, so acceleration alone stays just below it.
  if (fFacingLeft) {
    if (vx - xAcceleration > -xSpeed) vx -= xAcceleration;
  } else if (vx + xAcceleration < xSpeed) {
    vx += xAcceleration;
  }
  x += vx;
  y += vy;
  // Gravity is added even on level ground; the next CheckCollision sets vy back to 0, or to the
  // drop still left, when a foot finds ground.
  vy += Gravity;
}

void CAgressiveNative::AttackStep() {
  if (!FirstTickOf(1) && AnimationEnded()) {
    const double hx = HeroX();
    // The attack ends only when the hero has got behind it; otherwise it starts over.
    // CheckCollision makes no edge test meanwhile, so a charge can go over the end of the ground.
    if ((!fFacingLeft && hx < x) || (fFacingLeft && x < hx)) {
      fWalk = 1;
      fAttack = 0;
    }
    ChooseSprite(1);
    nTurns = 0;
  }
  x += 1.25 * vx;
  y += vy;
  vy += Gravity;
}

void CAgressiveNative::WatchStep() {
  if (FirstTickOf(0)) {
    PlayLabel("NativeAgresSndThink", nSource);
  } else if (AnimationEnded()) {
    // CheckCollision ran earlier in this tick and would have left fWatch had the scan been
    // finished, so this is met while the scan is still going. Three or more turns make it throw
    // instead.
    if (nTurns > 2) {
      fWatch = 0;
      fShoot = 1;
      FaceHero();
    } else {
      fScanRunning = 1;
    }
    ChooseSprite(1);
  }
}

void CAgressiveNative::ShootStep() {
  if (FirstTickOf(0)) {
    PlayLabel("NativeAgresSndShoot", nSource);
    return;
  }
  if (AnimationEnded()) {
    nTurns = 0;
    fShoot = 0;
    fWalk = 1;
    ChooseSprite(1);
  }
  if (nFrame != kShotFrame || !g_lpNutManager) return;
  // dy counts upward. With the hero 80 to the right and 10 below, dx is 80, dy 60 and d 100, so
  // the missile leaves at 4.8 across and 3.6 up: 6 in all, whatever the distance.
  const double dx = HeroX() - x;
  const double dy = y - HeroY() + kShotAbove;
  const double d = std::sqrt(dx * dx + dy * dy);
  // A hero exactly at the aiming point would give no direction: the lob goes straight up.
  const double svx = d > 0.0 ? kShotSpeed * dx / d : 0.0;
  const double svy = d > 0.0 ? kShotSpeed * dy / d : kShotSpeed;
  g_lpNutManager->ShootAt(x, y - 10.0, svx, svy, 0.0, 0.3, 0.99, SpriteOf("AgressiveSprShootMissile"), this,
                          nullptr, 0);
}

// Counts the ticks of the flight and spreads the horizontal distance over them. At 60 degrees with
// vy -10 and Gravity 0.5 it rises 105 pixels in 21 ticks; the target is 42.5 up, so 62.5 are left
// to fall, which takes 16 more. 37 ticks give the divisor 35 and a speed of 73.6 / 35, about 2.1.
double CAgressiveNative::JumpSpeedX() const {
  // The flight simulated tick by tick: up while rising, then down to the target's height.
  // Bounded, so that tuning without gravity cannot hang the game.
  constexpr int kMaxTicks = 10000;
  const int a = ((nJumpAngle % 360) + 360) % 360;
  double v = vy, s = 0.0;
  int n = 0;
  while (v <= 0.0 && n < kMaxTicks) {
    s += v;
    v += Gravity;
    ++n;
  }
  // How far the target lies below the top of the arc. Negative means the arc never gets that high,
  // and then only the rise is counted.
  const double h = -s - kRadiusNear * dCos[a];
  if (h >= 0.0) {
    double s2 = 0.0;
    do {
      s2 += v;
      v += Gravity;
      ++n;
    } while (s2 <= h && n < kMaxTicks);
  }
  // A flight of two ticks or less would divide by nothing or turn the jump around.
  const int divisor = n > 3 ? n - 2 : 1;
  return kRadiusNear * dSin[a] / divisor;
}

void CAgressiveNative::JumpStep() {
  if (FirstTickOf(0)) {
    PlayLabel("NativeAgresSndJump", nSource);
    // vy must be set before JumpSpeedX, which simulates the flight from it.
    vy = !fFullJump ? -ySpeedJump / 3.0 : !fFar ? -ySpeedJump : -1.05 * ySpeedJump;
    vx = JumpSpeedX();
  } else if (AnimationEnded()) {
    // Going back one frame lets the clock run past the end again; CheckCollision looks for a
    // landing only when AnimationEnded holds.
    nFrame = FrameCount() - 1;
  }
  if (nFrame > kTakeOffFrames) {
    x += vx;
    y += vy;
    vy += Gravity;
    vx *= Breaks;
  }
}

void CAgressiveNative::LandStep() {
  if (FirstTickOf(0)) {
    PlayLabel("NativeAgresSndLand", nSource);
    vx = vy = 0.0;
    return;
  }
  if (!AnimationEnded()) return;
  const int facing = fFacingLeft;
  FaceHero();
  // Turning to the hero after a landing counts towards the turns that lead to a throw.
  if (facing != fFacingLeft) ++nTurns;
  vy = 0.0;
  if (HeroInReach())
    StartAttack(1);
  else
    fWalk = 1;
  fLand = 0;
  ChooseSprite(1);
}

void CAgressiveNative::HitStep() {
  if (FirstTickOf(0)) {
    PlayLabel("NativeAgresSndHit", nSource);
  } else if (!AnimationEnded()) {
    // Once it is back on the ground, the push of the blow stops.
    if (fOnGround && vy == 0.0) vx = 0.0;
  } else {
    FaceHero();
    if (HeroInReach())
      StartAttack(1);
    else
      fWalk = 1;
    fHurt = 0;
    ChooseSprite(1);
    nTurns = 0;
  }
  x += vx;
  y += vy;
  vy += Gravity;
  vx *= Breaks;
}

// With no collision step any more, it falls, its sideways speed shrinking by about 5% a tick,
// until Run finds it off screen and parks it.
void CAgressiveNative::DeadStep() {
  if (FirstTickOf(0))
    PlayLabel("NativeAgresSndDie", nSource);
  else if (AnimationEnded())
    nFrame = FrameCount() - 1;
  x += vx;
  y += vy;
  vy += Gravity;
  vx *= kDeadBreaks;
}

// A native still hurt ignores further blows, so one lasting contact costs one life. A knockBackVx
// of 8 pushes it at 2, with half the jump speed upward.
int CAgressiveNative::Kill(double knockBackVx) {
  if (fHurt) return 1;
  nTurns = 0;
  fWalk = fAttack = fJump = fWatch = 0;
  dLives -= 1.0;
  fHurt = 1;
  vx = knockBackVx / 4.0;
  vy = -ySpeedJump / 2.0;
  if (dLives <= 0.0) {
    fDead = 1;
    // Ends the attack sound, which is played as a loop.
    ObjectSound::StopSource(nSource);
  } else {
    y -= ySpeedJump;
  }
  ChooseSprite(1);
  return 1;
}

// A strength equal to dResist still gets through.
int CAgressiveNative::Hit(double hitVx, double strength) {
  if (strength > dResist) return 1;
  return Kill(hitVx);
}

void CAgressiveNative::Silence() { ObjectSound::StopSource(nSource); }
