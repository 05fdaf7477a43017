/*
 * Moves the turtle between two states, a waiting shell and a running platform. While it is not
 * carried, Run plays the animation and probes the terrain; what the probes find decides whether
 * gravity acts and whether a runner may speed up, so they come before both. Hit turns the shell
 * into a runner, RunningStep starts the hop that leads back, and AnimationStep completes it.
 * Landing clears the flags of both animations, and two of those flags also choose the sprite.
 */
#include "creatures/turtle.h"

#include <cmath>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "creatures/creature_display.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kSlideLoss = 0.6666666666666666;
constexpr int kProbeMask = 0x2c;
constexpr int kDisplayStep = 250;


// The fractional part of v, toward zero.
double Fraction(double v) { return v - std::trunc(v); }

}  // namespace

CTurtle::CTurtle(Level* level) : CGroundCreature(level) {
  // A parked turtle goes back to the level at once.
  nParkCountdown = 0;
  m_lpszLegsSourceMessage = "Turtle:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "Turtle:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
}

void CTurtle::Init() {
  qelCIni* ini = g_lpIniStwory;
  if (!ini) return;
  // Speeds in pixels a tick up to a tile; Break is the part of the speed a stunned tick keeps.
  ReadTuning("Turtle.Ruch", "Turtle.Shadow", 70,
             {{"JumpPower", &dJumpPower, 5.0, 0.0, 16.0},
              {"Gravity", &dGravity, 0.5, 0.0, 16.0},
              {"Inertion", &dInertion, 4.0, 0.25, 50.0},
              {"Weight", &dMyWeight, 2.0, 0.0, 48.0},
              {"Break", &dBreak, 0.9, 0.0, 1.0},
              {"StunJumpPower", &dStunJumpPower, 4.0, 0.0, 16.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.0, 16.0},
              {"Podrzut", &dFlip, 5.0, 0.0, 16.0}});
  // Ground ticks before it lies down: past ten thousand (minutes) it never does.
  nRange = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "Turtle.Ruch", "Zasieg", 150, 0, 10000));
}

void CTurtle::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                   Sprite* const* sprites, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  // The level counts speed in half pixels a tick: 7 gives 3.5.
  dSpeed = aux * 0.5;
  dResist = resist;
  nDisplayPriority = displayPriority;
  for (int i = 0; i < kSlots; ++i) m_apSprites[i] = sprites[i];
  m_lpSounds = sounds;
  nRunPriority = nLastRunPriority = kPlacedPriority;
  nThrowBonus = 10;
  dVX = dVY = 0.0;
  vx = vy = 0.0;
  dBounce = 0.0;
  fWaiting = 1;
  fStandUp = fLieDown = fLieHop = fStartSounded = fStopSounded = 0;
  fOnGround = fCarriedByKezo = fMirror = 0;
  nCarryDir = 0;
  fFirstCarry = 1;
  nFrame = 0;
  nRunCounter = 0;
  lpBelow = nullptr;
  nKindFlags = kKindBouncer;
  fFaceLeft = HeroFacesLeftOf(x);
  lpSprite = m_apSprites[kWaitSlot + (fFaceLeft ? 0 : 1)];
  if (lpSprite) WpiszSieDoRun(kPlacedPriority, Pixel(x), Pixel(y), lpSprite, 0, this, 0);
}

int CTurtle::Frames(int slot) const {
  const Sprite* sprite = m_apSprites[slot];
  return SpriteFrames(sprite);
}

int CTurtle::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nLegsSource, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nMouthSource, Pixel(x), Pixel(y));
  vx = vy = 0.0;
  if (!fCarriedByKezo) {
    // The rebound stored at landing waits for the next tick, when it becomes the upward speed and
    // is cleared so that it is used once.
    if (dBounce != 0.0 && fWaiting) {
      PlayLegs("SndTurtleGround");
      dVY = dBounce;
      dBounce = 0.0;
    }
    AnimationStep();
    TurtleTerrainMove(platforms, actors);
    if (!fOnGround) {
      dVY -= dGravity;
      if (dVY < -dJumpPower) dVY = -dJumpPower;
    }
    if (fWaiting) {
      dVX *= dBreak;
      // Multiplying alone might never reach zero, and a shell with sideways speed goes on knocking
      // what it touches. With Break 0.9, a speed of 0.55 becomes 0.495 and is stopped.
      if (dVX > -0.5 && dVX < 0.5)
        dVX = 0.0;
      else if (dVY == 0.0)
        dVX *= kSlowDown;
      nKindFlags = kKindBouncer;
    } else if (fOnGround) {
      RunningStep();
    }
    x += dVX;
    y -= dVY;
  }
  vx += dVX;
  vy += dVY;
  ChooseSprite();
  DisplayCreatureAt(*this, x);
  if (!fCarriedByKezo && lpSprite) {
    // Waiting it is met among the actors; running it is ground to stand on.
    Cmanager* map = fWaiting ? actors : fOnGround ? platforms : nullptr;
    if (map) map->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  }
  // AnimationStep advances the frames of lying down and standing up itself; counting here too
  // would skip frames.
  if (!fLieDown && !fStandUp && !fLieHop) ++nFrame;
  if (!fWaiting && fOnGround) ++nRunCounter;
  // Dropped after the map choice and the run count have used it; the next terrain move must find
  // the ground again.
  fOnGround = 0;
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

// Both animations spend a tick on frame 0 to play their sound, then advance a frame a tick; the
// tick that finds the last frame clears the flags. Lying down needs fLieHop as well as fLieDown,
// so the fLieDown set by a sliding knock does not play it.
void CTurtle::AnimationStep() {
  if (fLieDown && fLieHop) {
    if (nFrame == 0 && !fStopSounded) {
      PlayMouth("SndTurtleStop");
      fStopSounded = 1;
    } else if (nFrame >= Frames(kDownSlot) - 1 || fWaiting) {
      fStopSounded = fLieDown = fLieHop = 0;
      fWaiting = 1;
    } else {
      fStopSounded = 1;
      ++nFrame;
    }
  } else if (fStandUp) {
    if (nFrame == 0 && !fStartSounded) {
      PlayMouth("SndTurtleStart");
      fStartSounded = 1;
      fFaceLeft = g_lpKezo ? g_lpKezo->fFacingLeft : fFaceLeft;
    } else if (nFrame < Frames(kUpSlot) - 1) {
      fStartSounded = 1;
      ++nFrame;
    } else {
      fLieDown = fStartSounded = fStandUp = 0;
    }
  }
}

void CTurtle::RunningStep() {
  nKindFlags = kKindCarrier;
  if (!KezoSoundRuler::IsSourcePlaying(nLegsSource)) PlayLegs("SndTurtleRun");
  const int frames = SpriteFrames(lpSprite);
  // The hop waits for the end of a run cycle: with eight frames, nFrame must leave 7 when divided
  // by 8. Setting nFrame to 0 then starts the lying down at its first frame.
  if (nRunCounter > nRange && nFrame % frames == frames - 1) {
    fLieDown = fLieHop = 1;
    nRunCounter = 0;
    dVY = dJumpPower;
    nFrame = 0;
  }
  // Without inertia (a zero "Inertion") the turtle runs at full speed at once.
  const double gain = dInertion > 0.0 ? dSpeed / dInertion : dSpeed;
  if (!fFaceLeft) {
    if (dVX > dSpeed) dVX = dSpeed;
    // A step is taken only if the result stays under dSpeed: from rest, with dSpeed 4 and
    // dInertion 4, the speed goes 1, 2, 3 and holds at 3.
    if (dVX + gain < dSpeed)
      dVX += gain;
    else if (dInertion <= 0.0)
      dVX = dSpeed;
  } else {
    if (dVX < -dSpeed) dVX = -dSpeed;
    if (dVX - gain > -dSpeed)
      dVX -= gain;
    else if (dInertion <= 0.0)
      dVX = -dSpeed;
  }
}

void CTurtle::ChooseSprite() {
  int slot = kRunSlot;
  if (fWaiting)
    slot = kWaitSlot;
  else if (fStopSounded)
    slot = kDownSlot;
  else if (fStartSounded)
    slot = kUpSlot;
  lpSprite = m_apSprites[slot + (fFaceLeft ? 0 : 1)];
}

int CTurtle::Hit(double hitVx, double strength) {
  // A hit above the resistance goes to Kill, which does nothing here, so only a weaker or equal
  // one can wake the shell.
  if (strength > dResist) {
    Kill(hitVx);
    return 0;
  }
  if (!fWaiting) return 0;
  dVX = 0.0;
  dVY = dJumpPower;
  fWaiting = 0;
  y -= 5.0;
  nFrame = 0;
  nRunCounter = 0;
  fOnGround = 0;
  // Forgetting what it stood on keeps the platform's motion out of the jump.
  lpBelow = nullptr;
  fStandUp = 1;
  nKindFlags = kKindCarrier;
  nRunPriority = kAwakePriority;
  nDisplayPriority += kDisplayStep;
  return 2;
}

int CTurtle::Kill(double) { return 0; }

int CTurtle::WakeUp() { return CTheGame::WakeUp(); }

// A nonzero dir throws to the left: a 8 and b 2 give -6, while a zero dir gives 10. The bonus
// added to the run priority here is taken off on landing.
void CTurtle::Throw(Cmanager*, int dir, double a, double b) {
  dVY = dFlip;
  nRunPriority += nThrowBonus - 20000;
  lpBelow = nullptr;
  fCarriedByKezo = 0;
  fFirstCarry = 1;
  dVX = dir ? b - a : a + b;
}

void CTurtle::TurtleTerrainMove(Cmanager* platforms, Cmanager* actors) {
  if (lpBelow) {
    MoveBy(lpBelow->GetVX(), lpBelow->GetVY());
    fOnGround = 1;
  }
  const double footY = y - 3.0;
  double leftX = x - 5.0, rightX = x + 5.0;
  // A resting turtle has no vertical speed to probe along, so it looks six pixels down to keep
  // finding its ground.
  const FeetProbe feet =
      ProbeFeet(platforms, x, footY, 5.0, dVX, dVY == 0.0 ? -6.0 : dVY, kProbeMask, y - 4.0, kProbeMask);
  CTheGame* footLeft = feet.left;
  CTheGame* footRight = feet.right;
  CTheGame* point = feet.point;
  double dx = feet.dx;
  double L = FollowSlope(feet, dVX, dVY, &y, &vy);
  // Lifted by a slope: what lies under the feet and the point is looked for again.
  if (vy < 0.0) {
    double none = 0.0;
    if (!footLeft) {
      double d = vy;
      footLeft = ProbeMove(&leftX, &footY, &none, &d, platforms, 0, 1.0);
    }
    if (!footRight) {
      double d = vy;
      footRight = ProbeMove(&rightX, &footY, &none, &d, platforms, 0, 1.0);
    }
    if (!point) {
      double d = vy - 2.0;
      const double pointY = y - 3.0;
      point = ProbeMove(&x, &pointY, &none, &d, platforms, 0, 1.0);
    }
  }
  lpBelow = nullptr;
  double hy = y - 15.0;
  leftX = x - 10.0;
  rightX = x + 10.0;
  CTheGame* headLeft = ProbeMove(&leftX, &hy, &dx, &L, platforms, kProbeMask, 1.0);
  CTheGame* headRight = ProbeMove(&rightX, &hy, &dx, &L, platforms, kProbeMask, 1.0);
  hy = y - 10.0;
  CTheGame* wallLeft = ProbeMove(&leftX, &hy, &dx, &L, platforms, kProbeMask, 1.0);
  CTheGame* wallRight = ProbeMove(&rightX, &hy, &dx, &L, platforms, kProbeMask, 1.0);
  if (footLeft) lpBelow = footLeft;
  if (footRight) lpBelow = footRight;
  const int belowKind = lpBelow ? lpBelow->GetFlags() : 0;

  if (fWaiting && dVX != 0.0 && actors && lpSprite) {
    // Sliding at 6 into two creatures, it passes -6 and then -4 to Kill and goes on at about 2.67.
    // It skips itself, since a waiting shell is written into the actor map too.
    for (Buildable** owner = actors->check(Pixel(x), Pixel(y), *lpSprite, Frame(), 0); owner && *owner; ++owner) {
      auto* other = static_cast<CTheGame*>(*owner);
      if (other == this) continue;
      other->Kill(-dVX);
      nFrame = 0;
      fWaiting = 0;
      fLieDown = 1;
      dVX *= kSlideLoss;
    }
  }

  const bool rightBlocked = wallRight || headRight;
  if (rightBlocked || wallLeft || headLeft) {
    if (fWaiting)
      dVX *= kRebound;
    else
      dVX = 0.0;
    x += dx;
    vx += dx;
    if (!fWaiting) fFaceLeft = rightBlocked ? 1 : 0;
  }

  if (lpBelow && (belowKind & kKindCarrier)) {
    // Taking over the carrier's fractions keeps both crossing to the next pixel together, so the
    // rider does not tremble: x 100.75 on a carrier at 40.25 becomes 100.25.
    const double fx = Fraction(lpBelow->x);
    const double fy = Fraction(lpBelow->y);
    x = std::trunc(x) + fx;
    vx += fx;
    y = std::trunc(y) + fy;
    vy -= fy;
  }
  if (lpBelow && (belowKind & kKindSteppedOn)) lpBelow->OnSteppedOn();

  if (footLeft || footRight) {
    fLieHop = fStandUp = fStopSounded = fStartSounded = fLieDown = 0;
    // Takes the throw bonus off once: a priority of 15 lands as 5, which is not above 10, so later
    // grounded ticks leave it alone.
    if (nRunPriority > nThrowBonus) nRunPriority -= nThrowBonus;
    fOnGround = 1;
    if (dVY < 0.0) {
      if (fWaiting) {
        dBounce = dVY * -0.4;
        // With gravity 0.5 the limit is 0.55: landing at -5 stores a rebound of 2, while landing
        // at -1 gives 0.4 and the shell stays down.
        if (dBounce > -1.1 * dGravity && dBounce < 1.1 * dGravity) {
          PlayLegs("SndTurtleGround");
          dBounce = 0.0;
        }
      }
      dVY = L;
    }
    if (point && dVY <= 0.0) LiftOutOfGround(platforms, x, &y, 4.0, 64, nullptr, &vy);
  }
}
