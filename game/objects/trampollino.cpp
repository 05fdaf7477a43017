/*
 * Throws the hero upwards, with more power for hits in a series. Hit turns waiting into launching;
 * the next Run calls Launch, which throws on its first pass and then plays the frames until the
 * trampoline waits again. nBounceCount picks the power, and nBounceTimer, set by Hit and counted
 * down by Run, limits how long the series lasts. Init loads the tuning, while SetUp places the
 * object and enters it in the run list.
 */
#include "objects/trampollino.h"

#include <vidrane/cmanager.h>
#include <vidrane/sprite.h>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"

namespace {

constexpr char kLaunch[] = "TrampollinoSndLaunch";
constexpr double kHeroLift = 10.0;  // the hero is lifted out of the trampoline's cloth
constexpr double kParkY = 500.0;


}  // namespace

CTrampollino::CTrampollino(Level* level) {
  lpLevel = level;
  nKindFlags = kKindBouncer;
  m_nSourceFollow = ObjectSound::TakeSource();
  m_nSourceLaunch = ObjectSound::TakeSource();
}

CTrampollino::~CTrampollino() {
  [[maybe_unused]] int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSourceFollow);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "Trampollino:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ", qelMsgAssertionFailed);
  nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSourceLaunch);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "Trampollino:   Blad zwolnienia drugiego ZRODLA DZWIEKU !!! ", qelMsgAssertionFailed);
}

void CTrampollino::Init() {
  nBounceCount = 0;
  qelCIni* ini = g_lpIniStwory;
  // Without the ini the tuning keeps its earlier values; on a new object these are 0, and Power
  // then returns 0.
  if (!ini) return;
  // The powers are the hero's jump powers (its own reaches 48); the steps between them
  // divide their difference.
  dMinPower = BoundedIniFloat(*ini, "Stwory.ini", "Trampollino.Ruch", "MinPower", 10.0, 0.0, 48.0);
  dMaxPower = BoundedIniFloat(*ini, "Stwory.ini", "Trampollino.Ruch", "MaxPower", 30.0, 0.0, 48.0);
  nJumpAmount = static_cast<int>(BoundedIniInt(*ini, "Stwory.ini", "Trampollino.Ruch", "JumpAmount", 4, 1, 16));
  m_nIniShadowSize = StworyShadowSize(*ini, "Trampollino.Shadow", 60);
}

void CTrampollino::SetUp(int number, double px, double py, int displayPriority, Sprite* wait, Sprite* launch,
                         CSoundLabels* sounds) {
  idWLevelu = number;
  x = px;
  y = py;
  vx = vy = 0.0;
  nDisplayPriority = displayPriority;
  m_lpWait = wait;
  m_lpLaunch = launch;
  m_lpCurrent = wait;
  m_lpSounds = sounds;
  MyShadowSize = 0;
  nPhase = 0;
  fWaiting = 1;
  fLaunching = fLaunched = 0;
  nWaitTimer = 2;
  nKindFlags = kKindBouncer;
  WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), m_lpCurrent, 0, this, 0);
}

int CTrampollino::Hit(double, double) {
  // Hits during a launch are ignored, so they neither restart it nor refill the timer. The throw
  // itself waits for Run.
  if (fWaiting) {
    fLaunching = 1;
    fWaiting = 0;
    nBounceTimer = kBounceTicks;
  }
  return 0;
}

int CTrampollino::Power(int k) const {
  if (nJumpAmount <= 0) return static_cast<int>(dMinPower);
  // With powers 10 to 30 and 4 steps, k from 0 to 3 gives 10, 15, 20 and 25. Launch stops the
  // count at nJumpAmount - 1, so 30 is not reached.
  return static_cast<int>(dMinPower + (dMaxPower - dMinPower) / nJumpAmount * k);
}

void CTrampollino::Launch() {
  if (!fLaunched) {
    if (m_lpSounds) m_lpSounds->Play(kLaunch, Pixel(x), Pixel(y), m_nSourceLaunch);
    if (CKezo* hero = g_lpKezo) {
      hero->y -= kHeroLift;
      // fJumpStruck is read on both sides of Jump: before it, to see whether the series goes on,
      // and after it, to see whether this throw counts as a step.
      if (!hero->fJumpStruck) nBounceCount = 0;
      hero->Jump(Power(nBounceCount));
      if (hero->fJumpStruck) {
        if (nBounceCount < nJumpAmount - 1) ++nBounceCount;
      } else {
        nBounceCount = 0;
      }
    }
    nPhase = 0;
  }
  fLaunched = 1;
  // The test for 0 skips the pass that throws. With 6 launch frames nPhase reaches 6 on the
  // seventh pass, which ends the launch and makes the trampoline ready for another hit.
  if (nPhase != 0 && nPhase % SpriteFrames(m_lpLaunch) == 0) {
    fLaunching = fLaunched = 0;
    fWaiting = 1;
    nPhase = 0;
  }
  ++nPhase;
}

int CTrampollino::Run(Cmanager*, Cmanager* actors) {
  if (g_lpKezo) {
    ObjectSound::PlaceSource(m_nSourceFollow, Pixel(x), Pixel(y));
    ObjectSound::PlaceSource(m_nSourceLaunch, Pixel(x), Pixel(y));
  }
  if (fWaiting) {
    vx = vy = 0.0;
    // SetUp starts the timer at 2, so the frame changes on the third waiting run and on every
    // third one after it.
    if (nWaitTimer == 0) {
      nWaitTimer = kWaitTicks;
      ++nPhase;
    }
    --nWaitTimer;
  }
  if (fLaunching) Launch();
  // Chosen after Launch, so the run that ends the launch already shows the waiting sprite.
  m_lpCurrent = fLaunching ? m_lpLaunch : m_lpWait;
  if (m_lpCurrent) {
    // nPhase grows without a limit while waiting, so the modulo keeps the frame inside the sprite.
    const int frame = nPhase % SpriteFrames(m_lpCurrent);
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpCurrent, frame, 0);
    if (actors) actors->write(Pixel(x), Pixel(y), *m_lpCurrent, frame, 0, this, 0);
  }
  // After Hit sets 80, eighty runs bring the timer to 0 and the next one ends the series, so a
  // later launch starts again from the least power.
  if (nBounceTimer == 0)
    nBounceCount = 0;
  else
    --nBounceTimer;
  return IsOffScreen(m_lpCurrent, x, y, kParkMarginX, kParkY) ? kRunParked : 0;
}

void CTrampollino::ReturnToLevel() {
  GiveRecordBack(*this, "CTrampollino::ReturnToLevel: mam odlozyc na level, a idWLevelu jest rowne zero");
}
