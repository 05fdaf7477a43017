/*
 * Drives up to kMaxSlaves receivers from one lever and animates its sprite between the first and
 * the last phase. Toggle changes fOn through the receivers and raises fBusy and fAnimating; Run
 * then moves nPhase one step at a time and clears both flags on arrival, which lets the next
 * Toggle through. Init has to come first, as it sets the receivers, the sprite and the resting
 * phase.
 */
#include "objects/switch.h"

#include "base/level_records.h"
#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "korvel_Diag.h"
#include "objects/receiver.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {
constexpr char kTake[] = "SwitchSndTake";
constexpr char kBack[] = "SwitchSndBack";
}  // namespace

CSwitch::CSwitch(Level* level, CSoundLabels* sounds) : m_lpSounds(sounds) {
  lpLevel = level;
  nKindFlags = kKindLever;
  m_nSource = ObjectSound::TakeSource();
}

CSwitch::~CSwitch() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "Switch:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ",
                qelMsgAssertionFailed);
}

void CSwitch::Init(int n, double px, double py, int myInput, int displayPriority, Sprite* sprite, int startPhase,
                   CReceiver* const* slaves) {
  // A non-null slaves must point to kMaxSlaves entries, since all of them are copied; Toggle stops
  // at the first null one.
  for (int i = 0; i < kMaxSlaves; ++i) m_arrSlaves[i] = slaves ? slaves[i] : nullptr;
  idWLevelu = n;
  x = px;
  y = py;
  nMyInput = myInput;
  nDisplayPriority = displayPriority;
  m_lpSprSwitch = sprite;
  const int last = sprite && sprite->phases > 0 ? sprite->phases - 1 : 0;
  if (startPhase != 0 && startPhase != last) {
    CObjectManager::Fault("(phase==0)||(phase==m_lpSprSwitch->phases-1)",
                          "CSwitch::Init: (x=%d,y=%d) dzwignia w srodkowej fazie", Pixel(px), Pixel(py));
    startPhase = 0;
  }
  nStartPhase = nPhase = startPhase;
  const Lobject* record = level_records::At(lpLevel, n, "CSwitch::Init");
  fFloor = record ? record->status & 0x1 : 0;
  // Bits 8-11 of param hold the runs per phase less one: 0 gives 1 and 3 gives 4. The + 1 also
  // keeps the modulo in Run from dividing by zero.
  nFramesPerPhase = (record ? (record->param >> 8) & 0xf : 0) + 1;
  nAnimCounter = 0;
  fOn = fBusy = fAnimating = 0;
  fSoundPending = 1;
  nKindFlags = fFloor ? kKindLever | kKindSteppedOn : kKindLever;
  MyShadowSize = 40;
  WpiszSieDoRun(3, Pixel(x), Pixel(y), sprite, 0, this, 1);
  DeleteMeForever(n);
}

int CSwitch::Toggle() {
  if (fBusy) return fOn;
  fBusy = 1;
  if (fOn) {
    for (CReceiver* slave : m_arrSlaves) {
      if (!slave) break;
      if (slave->SwitchOff(nMyInput) != 0) {
        fBusy = 0;
        return 0;
      }
      fOn = 0;
      fAnimating = 1;
    }
  } else {
    for (CReceiver* slave : m_arrSlaves) {
      if (!slave) break;
      // One accepting receiver is enough to turn the lever on, and the rest are still offered the
      // input.
      if (slave->SwitchOn(nMyInput, this)) {
        fOn = 1;
        fAnimating = 1;
      }
    }
    // Without an acceptance nothing animates, so Run would not clear fBusy and the lever would
    // stay locked.
    if (!fOn) fBusy = 0;
  }
  return fOn;
}

int CSwitch::Run(Cmanager* platforms, Cmanager* actors) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (!m_lpSprSwitch) return 0;
  Cmanager* map = fFloor ? platforms : actors;
  if (map) map->write(Pixel(x), Pixel(y), *m_lpSprSwitch, nPhase, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprSwitch, nPhase, 0);
  if (fAnimating) {
    if (nAnimCounter % nFramesPerPhase == 0) {
      nAnimCounter = 0;
      const int last = m_lpSprSwitch->phases > 0 ? m_lpSprSwitch->phases - 1 : 0;
      // The on phase is the end opposite the starting one: with 6 phases, a lever placed at 0 goes
      // to 5 when on, and one placed at 5 goes to 0.
      const int target = fOn ? (nStartPhase == 0 ? last : 0) : nStartPhase;
      if (nPhase != target) {
        nPhase += target > nPhase ? 1 : -1;
        // fSoundPending limits the sound to the first phase step of a turn; reaching the target
        // arms it again.
        if (fSoundPending && m_lpSounds) m_lpSounds->Play(fOn ? kTake : kBack, Pixel(x), Pixel(y), m_nSource);
        fSoundPending = 0;
      }
      if (nPhase == target) {
        fSoundPending = 1;
        fAnimating = 0;
        fBusy = 0;
      }
    }
    ++nAnimCounter;
  }
  return 0;
}

void CSwitch::ReturnToLevel() {
  if (idWLevelu <= 0)
    CObjectManager::Fault("idWLevelu>0", "CSwitch::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
