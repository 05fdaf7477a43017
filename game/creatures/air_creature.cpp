/*
 * Holds the shared life of a creature, from taking its sound source to giving back its record. The
 * constructor takes the source and the destructor releases it; in between, Place fills in the
 * position and the tables that UseSprite then draws on. Place neither chooses a sprite nor joins
 * the run list, which is left to its caller.
 */
#include "creatures/air_creature.h"

#include <string>

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

CAirCreature::CAirCreature(Level* level, const char* name) : m_lpszName(name) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nSource = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CAirCreature::~CAirCreature() {
  // The release stands outside the check, so it happens even where the check compiles to nothing.
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ",
                qelMsgAssertionFailed);
}

void CAirCreature::Place(int recordNumber, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  // The position comes from the record being built, so the call belongs inside a build; without
  // one x and y stay as they were.
  if (Buildable::bo) {
    x = Buildable::bo->x;
    y = Buildable::bo->y;
  }
  fDead = 0;
  nKindFlags = kKindCreature;
  nFrame = 0;
  nDisplayPriority = displayPriority;
  m_lpSprites = sprites;
  m_lpSounds = sounds;
}

void CAirCreature::UseSprite(const char* label) {
  if (Sprite* sprite = m_lpSprites ? m_lpSprites->Get(label) : nullptr) lpSprite = sprite;
}

int CAirCreature::Frames() const { return SpriteFrames(lpSprite); }

double CAirCreature::HeroX() const { return g_lpKezo ? g_lpKezo->dX : x; }
double CAirCreature::HeroY() const { return g_lpKezo ? g_lpKezo->dY : y; }

int CAirCreature::WakeUp() {
  if (fDead) return kRunParked;
  nParkCountdown = kParkTicks;
  return kRunPriority;
}

void CAirCreature::ReturnToLevel() {
  if (fDead) return;
  const std::string message =
      std::string(m_lpszName) + "::~" + m_lpszName + ":    mam odlozyc na level, a idWLevelu jest rowne zero";
  GiveRecordBack(*this, message.c_str());
}
