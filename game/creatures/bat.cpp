/*
 * Drives a bat through hanging, take-off, fluttering and a death fall, with flags choosing the
 * movement and the sprite. One Init supplies the tuning; the other reads the box from linked
 * records, resets the state and enters the run list. Run then moves the bat, draws it and, while
 * it lives, writes it to the actors' map. Kill only sets the dead flag and the speeds; the next
 * Run does the drop and the fall. Vertical speed counts downwards in a living bat and upwards in a
 * dead one.
 */
#include "creatures/bat.h"

#include <cmath>
#include <cstdlib>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/speed_factors.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr double kStartSpeed = 3.0;
constexpr double kArrival = 5.0;
// Markers that share an x or a y would give a box of no width or height; this keeps at least 10
// pixels each way.
constexpr double kLeastHalfSize = 10.0;


void Require(bool holds, const char* expression, const char* message) {
  if (!holds) CObjectManager::Fault(expression, "%s", message);
}

}  // namespace

CBat::CBat(Level* level) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nSource1 = ObjectSound::TakeSource();
  nSource2 = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CBat::~CBat() {
  [[maybe_unused]] int nReleaseSourceResult = ObjectSound::ReleaseSource(nSource1);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "Bat:   BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ", qelMsgAssertionFailed);
  nReleaseSourceResult = ObjectSound::ReleaseSource(nSource2);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "Bat:   BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ", qelMsgAssertionFailed);
}

void CBat::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    // Pixels a tick within a tile, each asked above 0 (below); the attack range is the square
    // of the hero's distance, up to a screen (512 pixels).
    dKillJumpPower = BoundedIniFloat(*ini, "Stwory.ini", "Bat.Ruch", "KillJumpPower", 4.0, 0.1, 16.0);
    dGravity = BoundedIniFloat(*ini, "Stwory.ini", "Bat.Ruch", "Gravity", 0.4, 0.01, 16.0);
    nAttackRange = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "Bat.Ruch", "AttackRange", 14400, 0, 512 * 512));
    MyShadowSize = StworyShadowSize(*ini, "Bat.Shadow", 20, 1);
  }
  Require(dKillJumpPower > 0, "dKillJumpPower>0", "UWAGA  CBat::Init:   nie podano: dKillJumpPower");
  Require(dGravity > 0, "dGravity>0", "UWAGA  CBat::Init:   nie podano: dGravity");
  Require(MyShadowSize > 0, "MyShadowSize>0", "UWAGA  CBat::Init:   nie podano: MyShadowSize");
}

void CBat::Init(int recordNumber, double px, double py, int mode, int aux, int displayPriority, Sprite* hang,
                Sprite* fly, Sprite* die, Sprite* startFly, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  nMode = mode;
  nAux = aux;
  x = px;
  y = py;
  vx = vy = 0.0;
  dOffX = dOffY = dStepX = dStepY = 0.0;
  // The box: the first link's x is its centre's, the second link's y its centre's height,
  // and the two links' distances apart its half sizes.
  Level* level = Buildable::bo_master ? Buildable::bo_master : lpLevel;
  const int first = Buildable::bo ? Buildable::bo->link : 0;
  // The second link is read out of the first marker's record, so the first number is range-checked
  // before it is used as an index.
  const int second = level && first > 0 && first < level->size ? (*level)[first].link : 0;
  if (first <= 0 || !level || first >= level->size) {
    Require(false, "this -> bo_link()>0", "UWAGA  CBat::Init brak pierwszego linku");
  } else if (second <= 0 || second >= level->size) {
    Require(false, "object.link>0", "UWAGA  CBat::Init brak drugiego linku");
  }
  if (first > 0 && second > 0 && level && first < level->size && second < level->size) {
    const Lobject& a = (*level)[first];
    const Lobject& b = (*level)[second];
    dCentreX = a.x;
    dCentreY = b.y;
    // Markers at (300, 200) and (420, 260) give the centre (300, 260) and half sizes 120 and 60.
    dHalfWidth = std::max(kLeastHalfSize, std::fabs(static_cast<double>(a.x) - b.x));
    dHalfHeight = std::max(kLeastHalfSize, std::fabs(static_cast<double>(a.y) - b.y));
  } else {
    // Without its box the bat flutters where it was placed.
    dCentreX = px;
    dCentreY = py;
    dHalfWidth = dHalfHeight = kLeastHalfSize;
  }
  nDirX = GameRandom() % 2;
  // 1 means upwards; the first flutter step flips it before use, so the first steps go down.
  nDirY = 1;
  fHanging = 1;
  fStarting = fFlying = fDead = 0;
  fDropPending = 1;
  nKindFlags = kKindCreature;
  nFrame = 0;
  nDisplayPriority = displayPriority;
  lpSprHang = hang;
  lpSprFly = fly;
  lpSprDie = die;
  lpSprStartFly = startFly;
  m_lpSounds = sounds;
  lpSprite = fly;
  if (fly) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), fly, 0, this, 0);
}

int CBat::Frame() const {
  const int frames = SpriteFrames(lpSprite);
  return nFrame % frames;
}

void CBat::PlayOn(int source, const char* label, int loop) {
  if (!m_lpSounds) return;
  m_lpSounds->Play(label, Pixel(x), Pixel(y), source, 0, loop ? CSoundLabels::kLoop : CSoundLabels::kOnce);
}

int CBat::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource1, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nSource2, Pixel(x), Pixel(y));
  if (fDead) {
    if (fDropPending) {
      // The drop waits for the first run after the kill and takes half the knock-back speed,
      // before drag has touched it.
      if (g_lpPowerUpManager) g_lpPowerUpManager->Shoot(kDropTable, idWLevelu, x, y - 20.0, vx * 0.5, vy, this);
      fDropPending = 0;
    }
    vx *= kDrag;
    // From a jump of 4 and a gravity of 0.4, vy is 3.6 on the first tick and about 0 on the tenth,
    // a rise of some 18 pixels before the fall.
    vy -= dGravity;
    x += vx;
    y -= vy;
  } else if (nMode == kFlutter) {
    FlutterStep();
  } else if (nMode == kHang) {
    HangStep();
  }
  if (fDead) {
    lpSprite = lpSprDie;
    // nFrame is stepped after drawing, so it is pulled back here each tick to hold the last frame;
    // the wrap in Frame would otherwise start the death over.
    if (lpSprite && nFrame >= lpSprite->phases - 1) nFrame = lpSprite->phases - 1;
  } else if (fFlying) {
    lpSprite = lpSprFly;
  } else if (fHanging) {
    lpSprite = lpSprHang;
  } else if (fStarting) {
    lpSprite = lpSprStartFly;
  }
  // A bat of hanging mode in a level the manager loaded no hanging sprites for flies.
  if (!lpSprite) lpSprite = lpSprFly;
  if (lpSprite) {
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, Frame(), 0);
    if (!fDead && actors) actors->write(Pixel(x), Pixel(y), *lpSprite, Frame(), 0, this, 0);
  }
  ++nFrame;
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CBat::HangStep() {
  if (fHanging) {
    if (!KezoSoundRuler::IsSourcePlaying(nSource1)) PlayOn(nSource1, "SndBatHang", 0);
    const double hx = g_lpKezo ? g_lpKezo->dX : x;
    const double hy = g_lpKezo ? g_lpKezo->dY : y;
    const int d2 = static_cast<int>((x - hx) * (x - hx) + (y - hy) * (y - hy));
    // At the default 14400 the hero must be nearer than 120 pixels: 72 across and 96 down gives
    // exactly 14400 and does not wake the bat.
    if (d2 < nAttackRange) {
      fHanging = 0;
      fStarting = 1;
      nFrame = 0;
      const double dx = dCentreX - x, dy = dCentreY - y;
      const double d = std::sqrt(dx * dx + dy * dy);
      // A bat already at its centre has nowhere to fly: it flutters from there.
      vx = d > 0.0 ? kStartSpeed * dx / d : 0.0;
      vy = d > 0.0 ? kStartSpeed * dy / d : 0.0;
    }
    return;
  }
  if (fStarting) {
    if (!KezoSoundRuler::IsSourcePlaying(nSource1)) PlayOn(nSource1, "SndBatFly", 1);
    x += vx;
    y += vy;
    // A step covers at most 3 pixels across, so it cannot jump over this window, which is 10 wide.
    if (std::fabs(x - dCentreX) < kArrival) {
      fStarting = 0;
      nFrame = 0;
      fFlying = 1;
    }
    return;
  }
  FlutterStep();
}

void CBat::FlutterStep() {
  // The placing Init leaves fHanging set in both modes, so a bat of flutter mode gets its flying
  // state here, before Run picks the sprite.
  fStarting = 0;
  fHanging = 0;
  fFlying = 1;
  const int r = GameRandom();
  if (dOffX + dStepX < -dHalfWidth || dOffX + dStepX > dHalfWidth) nDirX = !nDirX;
  if (!KezoSoundRuler::IsSourcePlaying(nSource1)) PlayOn(nSource1, "SndBatFly", 1);
  // About one tick in 27 asks for the shout, which has its own source so that it can sound over
  // the wing loop.
  if ((r / 11) % 27 == 0 && !KezoSoundRuler::IsSourcePlaying(nSource2)) PlayOn(nSource2, "SndBatDie", 0);
  // At least 2, so half is at least 1 and the remainder below never divides by zero.
  const int frames = lpSprFly && lpSprFly->phases > 1 ? lpSprFly->phases : 2;
  const int half = frames / 2;
  if (nFrame % half == 0) {
    nDirY = !nDirY;
    // With 8 frames, new steps come every 4 ticks: up to 9 / 4 = 2.25 across and 19 / 4 = 4.75 up
    // or down, so a half cycle covers at most 9 by 19 pixels.
    dStepX = (GameRandom() % 10) / (frames * 0.5);
    dStepY = (GameRandom() % 20) / (frames * 0.5);
    if (nDirY == 1) dStepY = -dStepY;
    if (nDirX == 1) dStepX = -dStepX;
    vx = dStepX;
    vy = dStepY;
  }
  if (dOffY + dStepY < -dHalfHeight || dOffY + dStepY > dHalfHeight) dStepY = -dStepY;
  x += dStepX;
  y += dStepY;
  // The offsets run from the point where the flutter began; dCentreX and dCentreY only steer the
  // flight after take-off.
  dOffX += dStepX;
  dOffY += dStepY;
}

int CBat::Kill(double knockBackVx) {
  vx = knockBackVx;
  vy = dKillJumpPower;
  fDead = 1;
  nFrame = 0;
  PlayOn(nSource1, "SndBatDie", 0);
  return 1;
}

int CBat::Hit(double hitVx, double) { return Kill(hitVx); }

int CBat::WakeUp() {
  if (fDead) {
    KezoSoundRuler::StopSource(nSource1);
    KezoSoundRuler::StopSource(nSource2);
    return kRunParked;
  }
  nParkCountdown = kParkTicks;
  return kRunPriority;
}

void CBat::ReturnToLevel() {
  if (fDead) return;
  KezoSoundRuler::StopSource(nSource1);
  KezoSoundRuler::StopSource(nSource2);
  GiveRecordBack(*this, "CBat::~CBat:    mam odlozyc na level, a idWLevelu jest rowne zero");
}

// Only the first source ever loops; the second plays single shots, which end by themselves.
void CBat::Silence() { KezoSoundRuler::StopSource(nSource1); }
