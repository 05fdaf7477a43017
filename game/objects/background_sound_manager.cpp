/*
 * Switches the looping music when the level builds a zone with a different selector. builder
 * compares the zone's nibble with the remembered one, stops the music source and starts the other
 * tune on it.
 */
#include "objects/background_sound_manager.h"

#include "base/globals.h"
#include "sound/app_sounds.h"
#include "sound/sound_ruler.h"
#include "vidrane/buildable.h"
#include "vidrane/lobject.h"

namespace {
constexpr int kLoop = KezoSoundRuler::mode_loop;
}  // namespace

CBackgroundSoundManager::CBackgroundSoundManager(Level* level)
    : CObjectManager(level, "BackgroundSoundManager", {"BackgroundSound"}) {}

void CBackgroundSoundManager::Init() {
  CObjectManager::Init();
  m_nLastSelector = 0;
}

void CBackgroundSoundManager::Load() { m_nLastSelector = 0; }

void CBackgroundSoundManager::builder() {
  const Lobject* record = Buildable::bo;
  if (!record) return;
  const int selector = record->param & 0xf;
  // Zones stay active and are offered repeatedly; without this test the tune would restart each
  // time.
  if (selector == m_nLastSelector) return;
  // Stored before the tune is looked up, so a missing one is reported once per change and leaves
  // silence.
  m_nLastSelector = selector;
  KezoSoundRuler::StopSource(g_nMusicSource);
  const char* label = selector != 0 ? kBossMusicLabel : kLevelMusicLabel;
  if (!g_hashAppSounds.Exists(label)) {
    Fault("blnOK", "CBackgroundSoundManager::builder: the level has no music under %s", label);
    return;
  }
  KezoSoundRuler::PlaySound(g_hashAppSounds.Get(label), static_cast<int>(g_dViewX) + 160,
                            static_cast<int>(g_dViewY) + 100, g_nMusicSource, kLoop, 0);
}
