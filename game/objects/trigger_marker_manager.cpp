/*
 * Works on the record on offer in Buildable::bo: distance first, then the kind's own test, then
 * sound, hook, picture and removal in one pass. A record that fails either test is left untouched.
 * Each manager keeps one sound source from construction to destruction and moves it to the record
 * that fires.
 */
#include "objects/trigger_marker_manager.h"

#include "base/globals.h"
#include "base/sound_labels.h"
#include "korvel_Diag.h"
#include "texts/draw_texts.h"
#include "vidrane/buildable.h"
#include "vidrane/sprite.h"

CTriggerMarkerManager::CTriggerMarkerManager(Level* level, const Kind& kind)
    : CObjectManager(level, kind.name, {kind.mask}), m_kind(kind) {
  m_nSource = ObjectSound::TakeSource();
}

CTriggerMarkerManager::~CTriggerMarkerManager() {
  delete m_lpPicture;
  m_lpPicture = nullptr;
  ObjectSound::ReleaseSource(m_nSource);
}

void CTriggerMarkerManager::Init() {
  CObjectManager::Init();
  m_sounds.Load(m_kind.sound, m_kind.sound);
  if (!m_lpPicture) m_lpPicture = CTheGame::LoadSprite(m_kind.pictureKey);
}

void CTriggerMarkerManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  // The limit itself is outside: 74.9 pixels can trigger, 75.0 does not.
  if (!(DistanceToHero(record->x, record->y) < kReach) || !MayTrigger()) return;
  ObjectSound::PlaceSource(m_nSource, record->x, record->y);
  m_sounds.Play(m_kind.sound, record->x, record->y, m_nSource);
  // The hook runs before PictureFrame is asked, so a frame chosen from a count sees the new value.
  OnTrigger();
  if (g_lpDrawTexts) g_lpDrawTexts->SetText(1, m_strText, m_kind.duration, m_lpPicture, PictureFrame(*record));
  DeleteMeForever(Buildable::bo_num);
  record->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
