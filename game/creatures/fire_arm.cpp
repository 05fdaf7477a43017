/*
 * Runs a walking flame-thrower as two alternating animation cycles, with fWalking and fShooting
 * choosing which step Run calls. Each tick Run moves it with last tick's carrier, ages the flames,
 * advances the frame, probes the ground and only then walks or shoots. Both cycles share nFrame,
 * and its reaching the sprite's frame count is what ends a cycle. Init sizes the flame row,
 * LayFlames lights it, BurnFlames ages it and enters it in the actor map, and Draw shows it.
 */
#include "creatures/fire_arm.h"

#include <cmath>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/nut.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
// The flames of one burst; far more than the screen shows.
constexpr long kMaxFireArmFlames = 100;
}  // namespace

CFireArm::CFireArm(Level* level) {
  lpLevel = level;
  // The nut belongs to this object and is deleted with it. It serves only as the owner under which
  // the flames enter the actor map.
  lpFlameOwner = new CNut(level);
  nParkCountdown = kParkTicks;
  // Two sources, so that a shot does not cut off the looping walk sound.
  nSourceWalk = ObjectSound::TakeSource();
  nSourceShots = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
  nKindFlags = kKindHarms;
}

CFireArm::~CFireArm() {
  delete lpFlameOwner;
  [[maybe_unused]] const int walkReleased = ObjectSound::ReleaseSource(nSourceWalk);
  qelCHECK_TEXT(walkReleased != 0, "nReleaseSourceResult != 0", "FireArm:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
  [[maybe_unused]] const int shotsReleased = ObjectSound::ReleaseSource(nSourceShots);
  qelCHECK_TEXT(shotsReleased != 0, "nReleaseSourceResult != 0",
                "FireArm:   BLAD ZWOLNIENIE ZRODLA DZWIEKU STRZALÓW!!! ", qelMsgAssertionFailed);
}

void CFireArm::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    MyShadowSize = StworyShadowSize(*ini, "FireArm.Shadow", 60);
    dXSpeed = BoundedIniFloat(*ini, "Stwory.ini", "FireArm.Ruch", "xSpeed", 1.0, 0.0, 16.0);
    dGravity = BoundedIniFloat(*ini, "Stwory.ini", "FireArm.Ruch", "Gravity", 0.5, 0.0, 16.0);
    // One flame object per unit: a row longer than the screen is damage.
    nIlosc = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "FireArm.Flame", "Ilosc", 0, 0, kMaxFireArmFlames));
    // A flame's lag behind its neighbour in frames, and the gap in pixels: a row a few
    // screens long at most.
    nDeltaKlatek = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "FireArm.Flame", "DeltaKlatek", 2, 0, 64));
    nMiedzyOdstep = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "FireArm.Flame", "MiedzyOdstep", 14, 0, 64));
  }
  // A negative count lays no row.
  if (nIlosc < 0) nIlosc = 0;
  // The old row is dropped first, so Init can be run again with another count.
  arrayFlames.Destruct();
  if (nIlosc > 0) arrayFlames.Construct(static_cast<DWORD>(nIlosc));
  // The row is as long as the table could be made.
  nIlosc = FlameCount();
  for (int i = 0; i < nIlosc; ++i) arrayFlames[i] = FireArmFlame{0, 0, 0, 0};
}

void CFireArm::Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  idWLevelu = num;
  lpSprites = sprites;
  lpSounds = sounds;
  nDisplayPriority = displayPriority;
  fShooting = 0;
  fWalking = 1;
  if (lpSounds) lpSounds->Play("FireArmSndWalk", px, py, nSourceWalk, 0, CSoundLabels::kLoop);
  vx = vy = 0.0;
  x = px;
  y = py;
  fFlamesOn = 0;
  nFrame = 0;
  nRunPriority = kRunPriority;
  // The top four bits of param hold the delay: 0x3000 gives 3, so a frame lasts 4 ticks. Without a
  // record each frame lasts one tick.
  nFrameDelay = nFrameWait = Buildable::bo ? (Buildable::bo->param >> 12) & 0xf : 0;
  // What carried it when it last ran may be gone or elsewhere by now.
  lpCarrier = nullptr;
  // With no hero x is compared with itself and it faces left. The side and fWalking must be set
  // before SetSprite, which picks the label from them.
  fFacingLeft = (g_lpKezo ? g_lpKezo->dX : x) <= x ? 1 : 0;
  SetSprite(1);
  if (lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
}

int CFireArm::Frames() const { return SpriteFrames(lpSprite); }

Sprite* CFireArm::FlameSprite() const { return lpSprites ? lpSprites->Get("FireArmSprShootExploze") : nullptr; }

// A turn at a wall passes 0 to keep the step of the animation; a new cycle passes 1. With neither
// state set there is no sprite, and Run then parks the object.
void CFireArm::SetSprite(int resetFrame) {
  if (resetFrame) nFrame = 0;
  const char* label = nullptr;
  if (fWalking)
    label = fFacingLeft ? "FireArmSprWalkLeft" : "FireArmSprWalkRight";
  else if (fShooting)
    label = fFacingLeft ? "FireArmSprShootLeft" : "FireArmSprShootRight";
  if (!label) {
    qelCHECK_TEXT(false, "fWalking || fShooting", fFacingLeft ? "FireArm:   Left!!! " : "FireArm:   O Right!!! ",
                  qelMsgAssertionFailed);
    lpSprite = nullptr;
    return;
  }
  lpSprite = lpSprites ? lpSprites->Get(label) : nullptr;
}

int CFireArm::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(nSourceWalk, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nSourceShots, Pixel(x), Pixel(y));
  // The carrier is the one MoveOnGround found on the previous tick; moving along with it first
  // lets this tick's probes start from the carried position.
  if (lpCarrier) MoveBy(lpCarrier->GetVX(), lpCarrier->GetVY());
  if (fFlamesOn) BurnFlames(actors);
  // The test sees the value before the decrement: from a delay of 3 it reads 3, 2, 1, 0 and the
  // frame advances on the fourth tick.
  if (nFrameWait-- == 0) {
    nFrameWait = nFrameDelay;
    ++nFrame;
  }
  MoveOnGround(platforms);
  if (fWalking)
    Walking();
  else if (fShooting)
    Shooting();
  if (!lpSprite) return kRunParked;
  if (actors) actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame % Frames(), 0, this, 0);
  Draw();
  if (IsOffScreen(lpSprite, x, y, 270.0, 150.0)) {
    // The walk loop would otherwise go on while parked; WakeUp starts it again.
    ObjectSound::StopSource(nSourceWalk);
    return kRunParked;
  }
  return 0;
}

void CFireArm::BurnFlames(Cmanager* actors) {
  Sprite* flame = FlameSprite();
  const int frames = SpriteFrames(flame);
  for (int i = 0; i < FlameCount(); ++i) {
    FireArmFlame& f = arrayFlames[i];
    // The first flame burns on every tick; each other one waits until its neighbour is
    // more than nDeltaKlatek frames ahead of it.
    if (i == 0 || arrayFlames[i - 1].nFrame > f.nFrame + nDeltaKlatek) ++f.nFrame;
    // A burnt-out flame keeps counting frames, because the next one measures its lag against it.
    // With a lag of 2, the second flame leaves frame 0 when the first reaches 3, and until then it
    // burns on at frame 0.
    if (f.nFrame >= frames) f.fActive = 0;
    if (f.fActive && actors && flame) actors->write(f.nX, f.nY, *flame, f.nFrame, 0, lpFlameOwner, 0);
  }
}

void CFireArm::Draw() {
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame % Frames(), 0);
  if (!fFlamesOn) return;
  Sprite* flame = FlameSprite();
  if (!flame) return;
  for (int i = 0; i < FlameCount(); ++i) {
    const FireArmFlame& f = arrayFlames[i];
    // Each flame gets its own priority, one above the last, starting just above the body's.
    if (f.fActive) WpiszSieDoDisplay(nDisplayPriority + 1 + i, f.nX, f.nY, flame, f.nFrame, 0);
  }
}

void CFireArm::Walking() {
  // Decisions fall only at the end of a cycle. Placement leaves vx at 0, so it marks time on the
  // spot until a cycle ends with the hero more than 100 pixels away; a nearer hero just starts
  // another walk cycle.
  if (nFrame >= Frames()) {
    const double heroX = g_lpKezo ? g_lpKezo->dX : x;
    if (std::fabs(heroX - x) > kShootDistance) {
      if (heroX > x) {
        vx = dXSpeed;
        fFacingLeft = 0;
      } else {
        vx = -dXSpeed;
        fFacingLeft = 1;
      }
      fWalking = 0;
      fShooting = 1;
      if (lpSounds) lpSounds->Play("FireArmSndShoot", Pixel(x), Pixel(y), nSourceShots);
    }
    SetSprite(1);
  }
  x += vx;
  y += vy;
  // Added after the move, so it acts from the next tick, and MoveOnGround replaces vy whenever a
  // foot finds ground.
  vy += dGravity;
}

void CFireArm::Shooting() {
  if (nFrame >= Frames()) {
    fShooting = 0;
    fWalking = 1;
    SetSprite(1);
    return;
  }
  // The draw is repeated on every tick that frame 6 lasts: a delay of 3 gives four draws, and a
  // later success lays the row afresh. A shoot sprite of six frames or fewer never gets here.
  if (nFrame == kFlameFrame && GameRandom() % 5 == 3) LayFlames();
}

// Facing right at x 200 with a gap of 14, the flames stand at 230, 244, 258 and so on; facing
// left, at 170, 156, 142. They stay where they were laid and do not follow the body.
void CFireArm::LayFlames() {
  fFlamesOn = 1;
  const double side = fFacingLeft ? -1.0 : 1.0;
  for (int i = 0; i < FlameCount(); ++i) {
    FireArmFlame& f = arrayFlames[i];
    if (i == 0) {
      f.nX = Pixel(x + side * kFlameAhead);
      f.nY = Pixel(y - kFlameAbove);
    } else {
      f.nX = arrayFlames[i - 1].nX + (fFacingLeft ? -nMiedzyOdstep : nMiedzyOdstep);
      f.nY = arrayFlames[i - 1].nY;
    }
    f.nFrame = 0;
    f.fActive = 1;
  }
}

int CFireArm::WakeUp() {
  nParkCountdown = kParkTicks;
  ObjectSound::StopSource(nSourceWalk);
  if (lpSounds) lpSounds->Play("FireArmSndWalk", Pixel(x), Pixel(y), nSourceWalk, 0, CSoundLabels::kLoop);
  return nRunPriority;
}

void CFireArm::Silence() { ObjectSound::StopSource(nSourceWalk); }

void CFireArm::ReturnToLevel() {
  ObjectSound::StopSource(nSourceWalk);
  GiveRecordBack(*this, "CFireArm::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
