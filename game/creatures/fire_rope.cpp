/*
 * Runs a burning rope that hangs still until the hero comes close sideways, then climbs without
 * stopping until it leaves the screen. Rope and flame share one position and one frame counter but
 * enter the actor map under different owners, so that one is a rope and the other does harm.
 */
#include "creatures/fire_rope.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "hero/kezo.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
// Wraps the ever-growing counter into the sprite's phases; a missing sprite or one without phases
// gives frame 0.
int FrameOf(const Sprite* sprite, int frame) { return sprite && sprite->phases > 0 ? frame % sprite->phases : 0; }
}  // namespace

CFireRope::CFireRope(Level* level) {
  lpLevel = level;
  nParkCountdown = 0;
  nSource = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CFireRope::~CFireRope() {
  lpSpriteRope = lpSpriteFlame = nullptr;
  ObjectSound::ReleaseSource(nSource);
}

void CFireRope::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    // The square of the hero's distance that starts the climb: up to a screen (512 pixels).
    nRange = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "FireRope.Ruch", "Range", 400, 1, 512 * 512));
    MyShadowSize = StworyShadowSize(*ini, "FireRope.Shadow", 30, 1);
  }
  if (nRange <= 0) CObjectManager::Fault("nRange>0", "%s", "UWAGA  CFireRope::Init:   nie podano: nRange");
  if (MyShadowSize <= 0)
    CObjectManager::Fault("MyShadowSize>0", "%s", "UWAGA  CFireRope::Init:   nie podano: MyShadowSize");
  // Made once and kept through later calls of Init. The flame needs an owner of its own because
  // the rope object itself carries the rope flag.
  if (!lpFlameOwner) lpFlameOwner = std::make_unique<CTheGame>();
  lpFlameOwner->nKindFlags = kKindHarms;
}

void CFireRope::Init(int num, double px, double py, int speed, int displayPriority, Sprite* rope, Sprite* flame,
                     CSoundLabels* sounds) {
  idWLevelu = num;
  x = px;
  y = py;
  dSpeed = speed == 0 ? kDefaultSpeed : speed;
  nDisplayPriority = displayPriority;
  lpSpriteRope = rope;
  lpSpriteFlame = flame;
  lpSounds = sounds;
  vx = vy = 0.0;
  fClimbing = 0;
  nKindFlags = kKindRope;
  nFrame = 0;
  nRunPriority = kRunPriority;
  if (lpSpriteRope) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSpriteRope, 0, this, 0);
}

int CFireRope::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (!fClimbing) {
    // The hero where his last tick left him; only the horizontal distance counts.
    const double d = x - (g_lpKezo ? g_lpKezo->GetX() : x);
    // The range is a squared distance: 400 starts the climb at less than 20 pixels, and exactly 20
    // is not enough. The wide type holds squares too large for an int. Without a hero d is 0 and
    // the climb starts at once.
    if (static_cast<long long>(d * d) < nRange) fClimbing = 1;
  }
  // Smaller y is higher up. Nothing but a new placement clears fClimbing, so the climb goes on
  // even if the hero walks away.
  if (fClimbing) y -= dSpeed * kSpeedFactor;
  Draw();
  if (actors) {
    if (lpSpriteRope) actors->write(Pixel(x), Pixel(y), *lpSpriteRope, FrameOf(lpSpriteRope, nFrame), 0, this, 0);
    if (lpSpriteFlame)
      actors->write(Pixel(x), Pixel(y), *lpSpriteFlame, FrameOf(lpSpriteFlame, nFrame), 0, lpFlameOwner.get(), 0);
  }
  ++nFrame;
  return IsOffScreen(lpSpriteRope, x, y, kParkMargin, kParkMargin) ? kRunParked : 0;
}

void CFireRope::Draw() {
  if (lpSpriteRope)
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSpriteRope, FrameOf(lpSpriteRope, nFrame), 0);
  if (lpSpriteFlame)
    WpiszSieDoDisplay(nDisplayPriority + 1, Pixel(x), Pixel(y), lpSpriteFlame, FrameOf(lpSpriteFlame, nFrame), 0);
}

int CFireRope::WakeUp() {
  // A rope that has begun to climb is not woken once parked; one still hanging resumes its run.
  if (fClimbing) return kRunParked;
  nParkCountdown = 0;
  return nRunPriority;
}

void CFireRope::ReturnToLevel() {
  GiveRecordBack(*this, "CFireRope::~CFireRope:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
