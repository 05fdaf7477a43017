/*
 * Gives a derived creature its sound source, its sprite choice and its frame timing. A state
 * starts with RestartClock; each run must then call Pace once before it asks FirstTick, since that
 * test expects the countdown already lowered.
 */
#include "creatures/bee_creature.h"

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "korvel_Diag.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CBeeCreature::CBeeCreature(Level* level, const char* sourceFault) : m_lpszSourceFault(sourceFault) {
  lpLevel = level;
  nSource = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CBeeCreature::~CBeeCreature() {
  m_lpSprites = nullptr;
  m_lpSounds = nullptr;
  lpSprite = nullptr;
  [[maybe_unused]] const int released = ObjectSound::ReleaseSource(nSource);
  qelCHECK_TEXT(released != 0, "0", m_lpszSourceFault, qelMsgAssertionFailed);
}

int CBeeCreature::FrameDelayOf(int recordNumber) const {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || recordNumber <= 0 || recordNumber >= level->size) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "record %d is not a record of the level", recordNumber);
    return 0;
  }
  return ((*level)[recordNumber].param >> 8) & 0xf;
}

bool CBeeCreature::Pace() {
  // With a delay of 2 the countdown goes 2, 1, 0 and steps on the third call; a restart loads 3,
  // so the first frame also lasts three ticks.
  if (nFrameCountdown-- != 0) return false;
  nFrameCountdown = nFrameDelay;
  return true;
}

void CBeeCreature::UseSprite(const char* label) {
  if (Sprite* sprite = m_lpSprites ? m_lpSprites->Get(label) : nullptr) lpSprite = sprite;
}

int CBeeCreature::Frames() const { return SpriteFrames(lpSprite); }

int CBeeCreature::Shown(int frame) const {
  const int frames = Frames();
  // The second remainder keeps a negative counter in range: -1 of 4 frames shows 3, and 9 shows 1.
  return (frame % frames + frames) % frames;
}

void CBeeCreature::PlayOnce(const char* label) {
  if (m_lpSounds) m_lpSounds->Play(label, static_cast<int>(x), static_cast<int>(y), nSource);
}
