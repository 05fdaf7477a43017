/*
 * Moves a bomb through lying, being carried, flying and exploding. Both placing Init overloads go
 * through Place, which resets the state and joins the run list. While the bomb is free, Run calls
 * GroundTest for support, walls and landing, and only then applies gravity, movement and friction;
 * while it is carried, its position comes from Carry alone. Throw ends the carrying and may arm
 * the bomb, GroundTest sets an armed one off at its first foothold, and Run then plays the
 * explosion and parks. fGone decides whether ReturnToLevel reactivates the record.
 */
#include "objects/bomb.h"

#include "base/camera.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "base/terrain_moves.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kBombFootPass = kKindRope | kKindCameraStop | kKindCheckPoint;    // 0x2c
// The lower wall probes also ignore animated shelves, which the feet and the upper probes do not.
constexpr int kBombWaistPass = kBombFootPass | kKindAnimatedShelf;                   // 0x6c


}  // namespace

CBomb::CBomb(Level* level) {
  lpLevel = level;
  nKindFlags = kKindAttacked;
  m_nSource = ObjectSound::TakeSource();
}

CBomb::~CBomb() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "Bomb:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

void CBomb::Init() {
  qelCIni* ini = g_lpIniStwory;
  if (!ini) return;
  // Speeds in pixels a tick within a tile; Break is the part of the speed kept a tick; the
  // explosion reaches at most a screen's width.
  constexpr const char* kFile = "Stwory.ini";
  dGravity = BoundedIniFloat(*ini, kFile, "Bomb.Ruch", "Gravity", 0.5, 0.0, 16.0);
  dWeight = BoundedIniFloat(*ini, kFile, "Bomb.Ruch", "Weight", 2.0, 0.0, 48.0);
  dBreak = BoundedIniFloat(*ini, kFile, "Bomb.Ruch", "Break", 0.98, 0.0, 1.0);
  dLift = BoundedIniFloat(*ini, kFile, "Bomb.Ruch", "Podrzut", 3.0, 0.0, 16.0);
  dReach = BoundedIniFloat(*ini, kFile, "Bomb.Ruch", "Zasieg", 80.0, 0.0, 640.0);
  MyShadowSize = StworyShadowSize(*ini, "Bomb.Shadow", 30);
}

void CBomb::Place(int number, double px, double py, double pvx, double pvy, int displayPriority, Sprite* bomb,
                  Sprite* explosion, CSoundLabels* sounds) {
  idWLevelu = number;
  x = px;
  y = py;
  vx = pvx;
  vy = pvy;
  nShadowPhase = 0;
  nRunPriority = nLastRunPriority = kRunPriority;
  nDisplayPriority = displayPriority;
  m_lpBomb = bomb;
  m_lpExplosion = explosion;
  m_lpSounds = sounds;
  m_lpCurrent = bomb;
  nKindFlags = kKindAttacked;
  nFrameCounter = 0;
  m_lpSupport = nullptr;
  dBounce = dSupportVX = dSupportVY = 0.0;
  fOnGround = fThrown = fFacingRight = fMirror = fCarried = fExploding = 0;
  fFirstCarry = 1;
  m_fInPlay = 1;
  if (m_lpCurrent) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpCurrent, 0, this, 0);
}

void CBomb::Init(int number, double px, double py, int displayPriority, Sprite* bomb, Sprite* explosion,
                 CSoundLabels* sounds) {
  fArmed = 0;
  fGone = 0;
  Place(number, px, py, 0.0, 0.0, displayPriority, bomb, explosion, sounds);
}

// fGone is set whether or not the bomb is armed, so its record stays inactive when the bomb leaves
// play.
void CBomb::Init(int number, double px, double py, double pvx, double pvy, int armed, int displayPriority,
                 Sprite* bomb, Sprite* explosion, CSoundLabels* sounds) {
  fArmed = armed ? 1 : 0;
  fGone = 1;
  Place(number, px, py, pvx, pvy, displayPriority, bomb, explosion, sounds);
}

int CBomb::Frame() const {
  const int frames = SpriteFrames(m_lpCurrent);
  return nFrameCounter % frames;
}

int CBomb::Run(Cmanager* platforms, Cmanager* actors) {
  if (g_lpKezo) ObjectSound::PlaceSource(m_nSource, Pixel(g_lpKezo->dX), Pixel(g_lpKezo->dY));
  if (!fCarried) {
    if (!fExploding)
      GroundTest(platforms, actors);
    else if (g_lpCamera)
      g_lpCamera->Hold();
    if (!fOnGround && !fExploding) {
      vy -= dGravity;
      if (vy < kLowestVy) vy = kLowestVy;
    }
    // Tested anew because GroundTest may just have set off the explosion, which must stay where it
    // began.
    if (!fExploding) {
      x += vx;
      y -= vy;
      dSupportVX = dSupportVY = 0.0;
      // Contact lasts one tick: GroundTest has to find it again, or gravity sets in.
      fOnGround = 0;
      vx *= dBreak;
      if (vx > -0.5 && vx < 0.5)
        vx = 0.0;
      else if (vy == 0.0)
        vx *= kSlowDown;
    }
  }
  m_lpCurrent = fExploding ? m_lpExplosion : m_lpBomb;
  // Carried, the bomb is drawn behind the hero on one side.
  const int behind = fCarried * (fMirror ? fFacingRight : (fFacingRight ? 0 : 1));
  // Drawn behind when fMirror and fFacingRight are equal; the product is then kBodyPriority, and
  // otherwise 0.
  const int product = CKezo::kBodyPriority * behind;
  qelCHECK_TEXT(product >= 0, "idDisplayKezo*fCarriedByKezo*fMirror>=0",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  qelCHECK_TEXT(product <= CKezo::kBodyPriority, "idDisplayKezo*fCarriedByKezo*fMirror<=idDisplayKezo",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  if (m_lpCurrent) WpiszSieDoDisplay(nDisplayPriority - product, Pixel(x), Pixel(y), m_lpCurrent, Frame(), 0);
  if (!fCarried && actors && m_lpCurrent) actors->write(Pixel(x), Pixel(y), *m_lpCurrent, Frame(), 0, this, 0);
  ++nFrameCounter;
  if (fExploding) {
    const int frames = m_lpExplosion ? m_lpExplosion->phases : 1;
    // The counter is already one past the frame just drawn: with 10 phases, the tick that draws
    // frame 8 parks the bomb. Without an explosion sprite it parks at once.
    return nFrameCounter >= frames - 1 ? kRunParked : 0;
  }
  // Carry and Throw only change nRunPriority; the new value is returned once, on the next Run, for
  // example 20008 after a pick-up.
  if (nRunPriority != nLastRunPriority) {
    nLastRunPriority = nRunPriority;
    return nRunPriority;
  }
  return IsOffScreen(m_lpCurrent, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CBomb::GroundTest(Cmanager* platforms, Cmanager*) {
  if (m_lpSupport) {
    dSupportVX = m_lpSupport->GetVX();
    dSupportVY = m_lpSupport->GetVY();
    x += dSupportVX;
    y += dSupportVY;
    if (!fThrown) fOnGround = 1;
  }
  // A bomb at rest has vy 0 and would not look down at all, so it probes with -6, which is
  // downwards.
  const FeetProbe feet =
      ProbeFeet(platforms, x, y - 2.0, 3.0, vx, vy == 0.0 ? -6.0 : vy, kBombFootPass, y - 4.0, kBombFootPass);
  CTheGame* const footA = feet.left;
  CTheGame* const footB = feet.right;
  double hx = feet.dx;
  double head = FollowSlope(feet, vx, vy, &y);
  m_lpSupport = nullptr;
  double px = x - 3.0, py = y - 15.0;
  CTheGame* highLeft = ProbeMove(&px, &py, &hx, &head, platforms, kBombFootPass, 1.0);
  px = x + 3.0;
  CTheGame* highRight = ProbeMove(&px, &py, &hx, &head, platforms, kBombFootPass, 1.0);
  px = x - 3.0;
  py = y - 10.0;
  CTheGame* lowLeft = ProbeMove(&px, &py, &hx, &head, platforms, kBombWaistPass, 1.0);
  px = x + 3.0;
  CTheGame* lowRight = ProbeMove(&px, &py, &hx, &head, platforms, kBombWaistPass, 1.0);
  m_lpSupport = footA;
  if (footB) m_lpSupport = footB;
  const int supportKind = m_lpSupport ? m_lpSupport->GetFlags() : 0;
  // The step up to the wall is taken here with the hx the probes left, and vx is cleared so that
  // Run does not add the full step again. The right side is tested first and wins when both touch.
  if (highRight || lowRight) {
    x += hx;
    vx = 0.0;
    fFacingRight = 1;
  } else if (highLeft || lowLeft) {
    x += hx;
    vx = 0.0;
    fFacingRight = 0;
  }
  RestOn(m_lpSupport, supportKind, &x, &y);
  if (!footA && !footB) return;
  fOnGround = 1;
  if (fArmed) Explode();
  // Landing turns the speed round at 0.4 of its size: vy -10 bounces up at 4. With gravity 0.5 a
  // bounce under 0.6 is dropped, so vy -1 ends at rest instead of bouncing on in ever smaller
  // hops.
  if (vy < 0.0) {
    dBounce = vy * -0.4;
    if (dBounce > -1.2 * dGravity && dBounce < 1.2 * dGravity) dBounce = 0.0;
    vy = dBounce;
    fThrown = 0;
  }
  if (fExploding) dBounce = vy = 0.0;
  if (feet.point && vy <= 0.0) LiftOutOfGround(platforms, x, &y);
}

void CBomb::Explode() {
  fExploding = 1;
  nFrameCounter = 0;
  fArmed = 0;
  // Squares are compared, which needs no root. With dReach 80 the limit is 6400: an object 48
  // across and 60 down gives 5904 and takes 100, while 48 and 64 gives exactly 6400 and takes 2.
  const double reach2 = dReach * dReach;
  // A hit may add entries: the count is read again for each.
  for (int i = 0; i < nIloscRun; ++i) {
    CTheGame* object = tabRun[i].lpObject;
    if (!object) continue;
    const double dx = x - object->GetX();
    const double dy = y - object->GetY();
    object->Hit(0.0, reach2 > dx * dx + dy * dy ? 100.0 : 2.0);
  }
  if (m_lpSounds) m_lpSounds->Play("BombSndExploded", Pixel(x), Pixel(y), m_nSource);
}

// Called again while the bomb is held, so the priority is raised only on the first call. That call
// also fixes fMirror; later changes of direction flip fFacingRight, and the bomb changes between
// before and behind the hero at each turn.
double CBomb::Carry(int direction, double px, double py) {
  x = px;
  y = py;
  if (fFirstCarry) {
    nCarryDir = direction;
    fMirror = direction == fFacingRight ? 1 : 0;
    fFirstCarry = 0;
    nRunPriority += 20000;
  } else if (direction != nCarryDir) {
    fFacingRight = fFacingRight ? 0 : 1;
  }
  nCarryDir = direction;
  fCarried = 1;
  return dWeight;
}

// Must follow a Carry, whose 20000 it takes back. With a and b both zero the bomb is merely put
// down, unarmed and still able to return to its record. With a 6 and b 2, vx is -4 for a nonzero
// direction and 8 for zero.
void CBomb::Throw(Cmanager*, int direction, double a, double b) {
  m_lpSupport = nullptr;
  fThrown = 1;
  if (a != 0.0 || b != 0.0) {
    fArmed = 1;
    fGone = 1;
  }
  vy = dLift;
  fFirstCarry = 1;
  fCarried = 0;
  nRunPriority -= 20000;
  vx = direction ? b - a : a + b;
}

// m_fInPlay is cleared before the checks, so the bomb counts as out of play on the failing paths
// too. The record keeps its own position; only its active flag is restored.
void CBomb::ReturnToLevel() {
  m_fInPlay = 0;
  if (idWLevelu <= 0) {
    CObjectManager::Fault("idWLevelu>0", "CBomb::ReturnToLevel: record %d is not a record of the level", idWLevelu);
    return;
  }
  if (fGone) return;
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || idWLevelu >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CBomb::ReturnToLevel: record %d is not a record of the level",
                          idWLevelu);
    return;
  }
  (*level)[idWLevelu].type |= Lobject::type_active;
  level->update(idWLevelu);
}
