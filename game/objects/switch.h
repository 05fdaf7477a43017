// CSwitch: a lever (kind 0x100000; a floor lever 0x100200) of a receiver ring. The hero
// works it (GetState, then Toggle); a floor lever also toggles when stood on. Turning on
// switches its input on at every receiver it drives, turning off switches it off unless a
// receiver refuses; the lever then turns phase by phase and ignores toggles until done.
#pragma once
#include "base/the_game.h"

class CReceiver;
class CSoundLabels;

class CSwitch : public CTheGame {
 public:
  static constexpr int kMaxSlaves = 10;

  explicit CSwitch(Level* level = nullptr, CSoundLabels* sounds = nullptr);
  ~CSwitch() override;

  // Placement by the ring builder: a permanent run-list entry; the record leaves the
  // restart copy.
  void Init(int n, double px, double py, int myInput, int displayPriority, Sprite* sprite, int startPhase,
            CReceiver* const* slaves);
  using CTheGame::Init;
  // The state as the hero sees it: inverted when the lever was placed at its last phase.
  int GetState() const { return nStartPhase != 0 ? !fOn : fOn; }
  int Toggle();
  void OnSteppedOn() override { Toggle(); }
  void Trigger() override { fOn = 0; }
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  Sprite* m_lpSprSwitch = nullptr;
  CReceiver* m_arrSlaves[kMaxSlaves] = {};
  int nPhase = 0;
  int nStartPhase = 0;
  int nFramesPerPhase = 1;
  int nAnimCounter = 0;
  int nMyInput = 0;
  int fFloor = 0;
  int fOn = 0;
  int fBusy = 0;
  int fSoundPending = 1;
  int fAnimating = 0;
  int nDisplayPriority = 0;
};
