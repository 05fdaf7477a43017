/*
 * Moves a device through its sprite's phases once enough inputs are on, and back again later.
 * SwitchOn and SwitchOff keep the input flags and their count, and Run compares that count with
 * nMyAllSlaves to choose the direction. At the end of a movement Opened or Closed passes the
 * change to the driven receivers through the same two calls, so a ring opens group by group. The
 * placing Init must come before Run, since it sizes the input arrays and enters the run list.
 */
#include "objects/receiver.h"

#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {
constexpr char kOpen[] = "ReceiverSndOpen";
constexpr char kClose[] = "ReceiverSndClose";
}  // namespace

CReceiver::CReceiver(Level* level, CSoundLabels* sounds) : m_lpSounds(sounds) {
  lpLevel = level;
  m_nSource = ObjectSound::TakeSource();
}

CReceiver::~CReceiver() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "Receiver:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

void CReceiver::Init(int n, double px, double py, const Setup& s) {
  idWLevelu = n;
  x = px;
  y = py;
  nKindFlags = s.kind;
  for (int i = 0; i < kMaxSlaves; ++i) m_arrSlaves[i] = s.slaves[i];
  nMyAllSlaves = s.allInputs > 0 ? s.allInputs : 0;
  m_arrInputs.assign(static_cast<std::size_t>(nMyAllSlaves), 0);
  m_arrSenders.assign(static_cast<std::size_t>(nMyAllSlaves), nullptr);
  fOneLever = s.leverMode == 1;
  fTimed = s.timed;
  nSpeedOfAnim = s.speedOfAnim;
  nDelayBegin = s.delayBegin;
  nHoldTime = s.holdTime;
  nDisplayPriority = s.displayPriority;
  nSolidPhase = s.solidPhase;
  lpSprite = s.sprite;
  nPhase = s.startPhase;
  nMyInput = s.myInput;
  fArmed = s.armed;
  nChainedInputs = s.chainedInputs;
  MyShadowSize = 20;
  vx = vy = 0.0;
  nHoldCounter = 0;
  nAnimCounter = 1;
  fSoundPending = 1;
  fOpening = fOpen = 0;
  nInputsOn = 0;
  // A device placed at a later phase opens by counting down to phase 0 and closes by counting up.
  fReversed = s.startPhase != 0;
  if (nMyAllSlaves <= 0)
    CObjectManager::Fault("nMyAllSlaves>0", "CReceiver::Init - nMyAllSlaves == 0  - Brak niewolnikow!!!");
  if (nSpeedOfAnim <= 0) {
    // A zero period would divide by zero: the receiver then steps every frame.
    CObjectManager::Fault("nSpeedOfAnim>0", "CReceiver::Init - nSpeedOfAnim == 0  - grozi dzielenie przez zero!!!");
    nSpeedOfAnim = 1;
  }
  if (nDelayBegin <= 0)
    CObjectManager::Fault("nDelayBegin>0", "CReceiver::Init - nDelayBegin == 0  - grozi dzielenie przez zero!!!");
  WpiszSieDoRun(4, Pixel(x), Pixel(y), lpSprite, nPhase % Phases(), this, 1);
  DeleteMeForever(n);
}

int CReceiver::Phases() const { return SpriteFrames(lpSprite); }

// The sound plays on the first step of a movement, then waits for Opened or Closed to arm it
// again. The end shows one step late: with 5 phases, steps from 0 reach 1, 2, 3 and 4, and the
// fifth is clamped back to 4 and returns true.
bool CReceiver::Step(int direction) {
  nPhase += direction;
  if (fSoundPending) {
    if (m_lpSounds) m_lpSounds->Play(direction > 0 ? kOpen : kClose, Pixel(x), Pixel(y), m_nSource);
    fSoundPending = 0;
  }
  if (nPhase >= Phases()) {
    nPhase = Phases() - 1;
    return true;
  }
  if (nPhase < 0) {
    nPhase = 0;
    return true;
  }
  return false;
}

void CReceiver::Opened() {
  for (CReceiver* slave : m_arrSlaves) {
    if (!slave) break;
    slave->SwitchOn(nMyInput, this);
  }
  fOpening = 0;
  fOpen = 1;
  nAnimCounter = 1;
  fSoundPending = 1;
}

void CReceiver::Closed() {
  for (CReceiver* slave : m_arrSlaves) {
    if (!slave) break;
    slave->SwitchOff(nMyInput);
  }
  fOpening = fOpen = 0;
  nHoldCounter = 0;
  nAnimCounter = 1;
  fSoundPending = 1;
  // The inputs of a timed device can still be on here; left so, the full count would make Run open
  // it again on the next frame.
  if (fTimed) {
    nInputsOn = 0;
    for (auto& flag : m_arrInputs) flag = 0;
    for (CTheGame* sender : m_arrSenders)
      if (sender) sender->Trigger();
  }
}

int CReceiver::Run(Cmanager* platforms, Cmanager*) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (nInputsOn >= nMyAllSlaves) fOpening = 1;
  // fOpen holds off a second opening while the inputs stay on. SwitchOn clears it, so an input
  // that completes the count during closing turns the movement round at the current phase.
  if (fOpening && !fOpen) {
    if (nAnimCounter % nSpeedOfAnim == 0 && Step(fReversed ? -1 : 1)) Opened();
    ++nAnimCounter;
  } else if (fOpen && (fTimed || nInputsOn < nMyAllSlaves)) {
    // The limit itself is included: counted from 0, a hold time of 50 lasts 51 frames.
    if (nHoldCounter <= nHoldTime) {
      ++nHoldCounter;
    } else {
      if (nAnimCounter % nSpeedOfAnim == 0 && Step(fReversed ? 1 : -1)) Closed();
      ++nAnimCounter;
      ++nHoldCounter;
    }
  }
  if (!lpSprite) return 0;
  if (nPhase >= nSolidPhase && platforms) platforms->write(Pixel(x), Pixel(y), *lpSprite, nPhase, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nPhase, 0);
  return 0;
}

// Inputs below nChainedInputs come from receivers, the rest from levers. Until the chained ones
// are on, a lever gets 0 and is not recorded. With 2 chained inputs and 3 levers, inputs 0 and 1
// arm the device; under fOneLever the first lever then makes the count 3, which is lifted to 5 and
// opens it.
int CReceiver::SwitchOn(int input, CTheGame* sender) {
  if (input < 0 || input >= nMyAllSlaves) return 0;
  const std::size_t i = static_cast<std::size_t>(input);
  if (!fArmed) {
    if (input < nChainedInputs && !m_arrInputs[i]) {
      fOpen = 0;
      m_arrInputs[i] = 1;
      m_arrSenders[i] = sender;
      if (++nInputsOn >= nChainedInputs) fArmed = 1;
    }
    return 0;
  }
  if (m_arrInputs[i]) return 0;
  fOpen = 0;
  m_arrInputs[i] = 1;
  m_arrSenders[i] = sender;
  ++nInputsOn;
  if (fOneLever && nInputsOn > nChainedInputs) nInputsOn = nMyAllSlaves;
  return 1;
}

// Returns 1 and changes nothing while a driven receiver has a lever input on, so an input cannot
// be taken off while the next group is in use. Losing a chained input clears the lever flags too
// and disarms the device.
int CReceiver::SwitchOff(int input) {
  for (CReceiver* slave : m_arrSlaves) {
    if (!slave) break;
    if (slave->HasLeverInput()) return 1;
  }
  if (input < nChainedInputs) {
    for (auto& flag : m_arrInputs) flag = 0;
    nInputsOn = 0;
    fArmed = 0;
    return 0;
  }
  const bool known = input >= 0 && input < nMyAllSlaves;
  if (fOneLever) {
    nInputsOn = 0;
    // The lever's input is cleared too, so that the same lever can open the receiver again.
    if (known) m_arrInputs[static_cast<std::size_t>(input)] = 0;
    return 0;
  }
  if (nInputsOn > 0) --nInputsOn;
  if (known) m_arrInputs[static_cast<std::size_t>(input)] = 0;
  return 0;
}

void CReceiver::ReturnToLevel() {
  if (idWLevelu <= 0)
    CObjectManager::Fault("idWLevelu>0", "CReceiver::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
