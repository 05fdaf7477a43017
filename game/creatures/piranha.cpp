/*
 * Runs a fish that leaps out of its cauldron at a fixed interval, falls back and splashes. Run
 * draws the present state, then LeapStep advances it, and the new state goes into the actor map.
 * Cauldron and body are written there as two objects, this and m_lpBody, so their different kinds
 * can be told apart.
 */
#include "creatures/piranha.h"

#include <algorithm>

#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
constexpr double kBodyAbove = 12.0;
constexpr int kRisingFrames = 10;  // the body's frame while it rises is held at this
int LastFrame(const Sprite* sprite) { return sprite && sprite->phases > 0 ? sprite->phases - 1 : 0; }
// Wraps the frame into the sprite's range; the test also keeps the remainder from dividing by zero
// when a sprite has no phases.
int FrameOf(const Sprite* sprite, int frame) { return sprite && sprite->phases > 0 ? frame % sprite->phases : 0; }
}  // namespace

CPiranha::CPiranha(Level* level) : CAirCreature(level, "CPiranha"), m_lpBody(std::make_unique<CTheGame>()) {}

CPiranha::~CPiranha() = default;

void CPiranha::Init() {
  if (qelCIni* ini = g_lpIniStwory) {
    MyShadowSize = StworyShadowSize(*ini, "Piranha.Shadow", 20);
    // A jump slows by VertBreaks a tick (at 0 it would rise for ever) and leaves at up to 7
    // times VertMultiplier pixels a tick, within a tile.
    dVertBreaks = BoundedIniFloat(*ini, "Stwory.ini", "Piranha", "VertBreaks", 0.5, 0.05, 16.0);
    dVertMultiplier = BoundedIniFloat(*ini, "Stwory.ini", "Piranha", "VertMultiplier", 1.0, 0.0, 2.0);
  }
}

void CPiranha::Init(int recordNumber, int frame, int interval, int displayPriority, CSpriteLabels* sprites,
                    CSoundLabels* sounds) {
  Place(recordNumber, displayPriority, sprites, sounds);
  lpSprBody = sprites ? sprites->Get("PiranhaSprPiranha") : nullptr;
  lpSprCauldron = sprites ? sprites->Get("PiranhaSprCauldron") : nullptr;
  lpSprite = lpSprBody;
  nKindFlags = kCauldronKind;
  m_lpBody->nKindFlags = kBodyKind;
  nTicks = nBodyFrame = nCauldronFrame = 0;
  fLeaping = fSplashing = 0;
  dVertSpeed = 0.0;
  dBodyY = y - kBodyAbove;
  // The record counts in steps of two ticks: an interval of 30 means a leap every 60. At 0 the
  // fault is reported, and LeapStep's nInterval > 0 test keeps it out of the remainder.
  nInterval = 2 * interval;
  if (nInterval <= 0)
    CObjectManager::Fault("nInterval>0", "CPiranha::Init: record %d has no leap interval: it never leaps", recordNumber);
  // Frames 0, 1 and 2 choose the speed; any other keeps the slowest.
  dJumpSpeed = (frame == 1 ? 6.0 : frame == 2 ? 7.0 : 5.0) * dVertMultiplier;
  if (lpSprBody) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprBody, 0, this, 0);
}

int CPiranha::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (fLeaping) {
    if (lpSprBody)
      WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(dBodyY), lpSprBody, FrameOf(lpSprBody, nBodyFrame), 0);
    if (lpSprCauldron)
      WpiszSieDoDisplay(nDisplayPriority + 10, Pixel(x), Pixel(y), lpSprCauldron,
                        FrameOf(lpSprCauldron, nCauldronFrame), 0);
  } else if (lpSprCauldron) {
    WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprCauldron, FrameOf(lpSprCauldron, nCauldronFrame), 0);
  }
  LeapStep();
  if (actors) {
    if (fLeaping && lpSprBody)
      actors->write(Pixel(x), Pixel(dBodyY), *lpSprBody, FrameOf(lpSprBody, nBodyFrame), 0, m_lpBody.get(), 0);
    if (lpSprCauldron)
      actors->write(Pixel(x), Pixel(y), *lpSprCauldron, FrameOf(lpSprCauldron, nCauldronFrame), 0, this, 0);
  }
  ++nTicks;
  // Measured from the cauldron's place, not the body's, so a leap does not change when the piranha
  // parks.
  return IsOffScreen(lpSprBody, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CPiranha::LeapStep() {
  // The comparison is strict, so the step at -dJumpSpeed is still taken. With speed 5 and braking
  // 0.5 the steps run 5, 4.5 ... -4.5, -5: 21 ticks, 27.5 pixels up and the same back. Setting
  // dBodyY outright removes the remainder when other tunings do not sum to zero.
  if (dVertSpeed < -dJumpSpeed) {
    dBodyY = y - kBodyAbove;
    dVertSpeed = 0.0;
    fLeaping = 0;
    nCauldronFrame = 0;
    fSplashing = 1;
  }
  if (fLeaping) {
    dBodyY -= dVertSpeed;
    ++nCauldronFrame;
    ++nBodyFrame;
    dVertSpeed -= dVertBreaks;
    // While rising the body stops at frame 10; once the speed is negative it may run on to its
    // last frame and stays there.
    nBodyFrame = std::min(nBodyFrame, dVertSpeed >= 0.0 ? kRisingFrames : LastFrame(lpSprBody));
    nCauldronFrame = std::min(nCauldronFrame, LastFrame(lpSprCauldron));
  } else if (nTicks != 0 && nInterval > 0 && nTicks % nInterval == 0 && !fSplashing) {
    // The nTicks != 0 test prevents a leap on the very first tick, as 0 is a multiple of any
    // interval. A multiple that falls within a leap or splash is passed over and the next one
    // counts.
    if (m_lpSounds) m_lpSounds->Play("PiranhaSndFly", Pixel(x), Pixel(y), nSource);
    dVertSpeed = dJumpSpeed;
    fLeaping = 1;
    nCauldronFrame = 1;
    nBodyFrame = 0;
  }
  if (fSplashing) {
    // The splash replays the cauldron's frames from 0, starting in the landing tick itself, and
    // ends by resting on frame 0, which allows the next leap.
    if (nCauldronFrame < LastFrame(lpSprCauldron)) {
      ++nCauldronFrame;
    } else {
      nCauldronFrame = 0;
      fSplashing = 0;
    }
  }
}
