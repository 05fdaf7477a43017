/*
 * Runs a fixed device that starts the lift of its ring when SwitchOn is called and then stays
 * switched. nKindFlags carries the state: nonzero puts the device in the platform map on each Run,
 * zero leaves it drawn only. LiftRecordNumber follows the links to the lift's record number, and
 * SwitchOn searches the run list for the object with that number. ReturnToLevel writes the state
 * into the record, where the next Init reads it.
 */
#include "mechanisms/lift_receiver.h"

#include "base/level_records.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kDelivered = 0x1;  // user.short1 bit 0 of the record

bool InRunList(const CTheGame* object) {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (CTheGame::tabRun[i].lpObject == object) return true;
  return false;
}

}  // namespace

CLiftReceiver::CLiftReceiver(Level* level) {
  lpLevel = level;
  // Each instance holds one sound source for its whole life; the destructor gives it back.
  m_nSource = ObjectSound::TakeSource();
  vx = vy = 0.0;
  MyShadowSize = nShadowPhase = 0;
}

CLiftReceiver::~CLiftReceiver() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0",
                "LiftReceiver:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ", qelMsgAssertionFailed);
}

void CLiftReceiver::Init(int n, double px, double py, int displayPriority, Sprite* sprite) {
  idWLevelu = n;
  const Lobject* record = level_records::At(lpLevel, n, "CLiftReceiver::Init");
  nKindFlags = record && (record->user_word1() & kDelivered) ? 0 : kKindReceiver;
  x = px;
  y = py;
  nDisplayPriority = displayPriority;
  // Kept as a number because SwitchOn shows the sprite that follows it.
  m_nSpriteNumber = Buildable::bo ? Buildable::bo->sprite : (record ? record->sprite : 0);
  nFrame = 0;
  lpSprite = sprite;
  // A permanent entry outlives a restart, which offers the record again: one entry only.
  if (!InRunList(this)) WpiszSieDoRun(4, Pixel(x), Pixel(y), sprite, 0, this, 1);
}

int CLiftReceiver::Run(Cmanager* platforms, Cmanager*) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  const int frames = SpriteFrames(lpSprite);
  if (++nFrame >= frames) nFrame = 0;
  if (!lpSprite) return kRunParked;
  if (nKindFlags != 0 && platforms) platforms->write(Pixel(x), Pixel(y), *lpSprite, nFrame, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame, 0);
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

// Returns 0 when no link leads to a lift; the hop limit ends the walk in a ring that has none.
int CLiftReceiver::LiftRecordNumber() {
  Level* level = lpLevel;
  const Lobject* record = level_records::At(level, idWLevelu, "CLiftReceiver::SwitchOn");
  if (!record) return 0;
  int current = record->link;
  for (int visited = 0; visited < (level ? level->size : 0); ++visited) {
    const Lobject* member = level_records::At(level, current, "CLiftReceiver::SwitchOn");
    if (!member) return 0;
    if (level_records::IsType(level, *member, "winda") || level_records::IsType(level, *member, "tasmociag") ||
        level_records::IsType(level, *member, "winda_bez_synchr"))
      return current;
    current = member->link;
  }
  return 0;
}

int CLiftReceiver::SwitchOn(int, CTheGame*) {
  const int lift = LiftRecordNumber();
  int started = 0;
  for (int i = 0; lift > 0 && i < nIloscRun; ++i) {
    CTheGame* object = tabRun[i].lpObject;
    // Only a lift already placed is in the run list. The kind must be exactly kKindCarrier, so an
    // object with further kind bits does not match.
    if (object && object->GetFlags() == kKindCarrier && object->GetLevelId() == lift) {
      object->Trigger();
      started = 1;
      break;
    }
  }
  if (!started)
    CObjectManager::Fault("Iter<nIloscRun", "CLiftReceiver::SwitchOn (x=%d,y=%d): winda nie jest w liscie run",
                          Pixel(x), Pixel(y));
  // From here on the steps run with or without a lift found, so one call is enough to take the
  // device out of the platform map.
  if (lpLevel) lpSprite = &lpLevel->sprites.soper(m_nSpriteNumber + 1);
  nKindFlags = 0;
  return started;
}

void CLiftReceiver::ReturnToLevel() {
  if (idWLevelu <= 0) {
    CObjectManager::Fault("idWLevelu>0",
                          "CLiftReceiver::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
    return;
  }
  Lobject* record = level_records::At(lpLevel, idWLevelu, "CLiftReceiver::ReturnToLevel");
  if (!record) return;
  record->type |= Lobject::type_active;
  // The saved bit makes the sprite step happen once: 40 with the bit clear becomes 41 with it set,
  // and later returns leave 41.
  if (nKindFlags == 0 && !(record->user_word1() & kDelivered)) {
    record->sprite = static_cast<std::uint16_t>(record->sprite + 1);
    record->set_user_word1(static_cast<std::uint16_t>(record->user_word1() | kDelivered));
  }
  lpLevel->update(idWLevelu);
}
