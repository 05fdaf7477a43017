/*
 * Shared part of the natives: a sound source held from construction to destruction, the placement,
 * the animation clock and the hero's position. The clock lets nFrame run one past the last frame,
 * which is what AnimationEnded reports; a kind's step must then restart or hold the animation,
 * while DrawnFrame keeps the drawn frame within the sprite.
 */
#include "creatures/native.h"

#include <string>

#include "base/globals.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CNative::CNative(Level* level, const char* name) : m_lpszName(name) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nSource = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CNative::~CNative() {
  const std::string text = std::string(m_lpszName) + ":   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ";
  [[maybe_unused]] const int released = ObjectSound::ReleaseSource(nSource);
  qelCHECK_TEXT(released != 0, "nReleaseSourceResult != 0", text.c_str(), qelMsgAssertionFailed);
}

void CNative::Place(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  idWLevelu = num;
  x = px;
  y = py;
  vx = vy = 0.0;
  lpSprites = sprites;
  lpSounds = sounds;
  nDisplayPriority = displayPriority;
  nRunPriority = kRunPriority;
  nFrame = 0;
}

// The record being built is read through Buildable::bo, any other from the level. A param of
// 0x3000 gives 3.
int CNative::ParameterDelay(int num) const {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (Buildable::bo && Buildable::bo_num == num) return (Buildable::bo->param >> 12) & 0xf;
  if (!level || num <= 0 || num >= level->size) return 0;
  return ((*level)[num].param >> 12) & 0xf;
}

Sprite* CNative::SpriteOf(const char* label) const { return lpSprites ? lpSprites->Get(label) : nullptr; }

int CNative::FrameCount() const { return SpriteFrames(lpSprite); }

int CNative::DrawnFrame() const {
  const int last = FrameCount() - 1;
  return nFrame < 0 ? 0 : (nFrame > last ? last : nFrame);
}

// The wait is tested before it is decremented: with nFrameDelay 2 it goes 2, 1, 0 and the frame
// changes on the third tick.
void CNative::StepClock() {
  if (nFrameWait-- == 0) {
    nFrameWait = nFrameDelay;
    ++nFrame;
  }
}

double CNative::HeroX() const { return g_lpKezo ? g_lpKezo->dX : x; }
double CNative::HeroY() const { return g_lpKezo ? g_lpKezo->dY : y; }

void CNative::PlayLabel(const char* label, int source, int mode) const {
  if (lpSounds) lpSounds->Play(label, NativePixel(x), NativePixel(y), source, 0, mode);
}

int CNative::WakeUp() {
  if (fDead) return kRunParked;
  nParkCountdown = kParkTicks;
  return nRunPriority;
}

void CNative::ReturnToLevel() {
  if (fDead) return;
  const std::string text =
      std::string("C") + m_lpszName + "::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero";
  // The text reports a native that should go back to the level but whose idWLevelu is zero.
  GiveRecordBack(*this, text.c_str());
}
