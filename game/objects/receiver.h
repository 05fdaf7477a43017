// CReceiver: an animated device of a receiver ring (a shelf or wall that moves). It opens,
// phase by phase, once all its inputs are on (the levers before it and the receivers of the
// group before those), tells the receivers it drives when it has opened, holds, and
// closes again when an input goes off or, timed, after its hold. From its solid phase on
// it stands in the platform map.
#pragma once
#include <vector>

#include "base/the_game.h"

class CSoundLabels;

class CReceiver : public CTheGame {
 public:
  static constexpr int kMaxSlaves = 10;

  explicit CReceiver(Level* level, CSoundLabels* sounds = nullptr);
  ~CReceiver() override;

  struct Setup {
    int kind = 2;
    int allInputs = 0;     // nMyAllSlaves
    int leverMode = 0;     // 1: one lever suffices
    int timed = 0;
    int speedOfAnim = 2;   // frames per phase
    int delayBegin = 5;
    int holdTime = 0;      // frames
    int displayPriority = 60000;
    int solidPhase = 0;
    Sprite* sprite = nullptr;
    int startPhase = 0;
    int myInput = 0;
    int armed = 0;
    int chainedInputs = 0;
    CReceiver* slaves[kMaxSlaves] = {};
  };
  // Placement by the ring builder; enters the run list as a permanent entry and takes the
  // record out of the restart copy.
  void Init(int n, double px, double py, const Setup& setup);
  using CTheGame::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int SwitchOn(int input, CTheGame* sender) override;
  int SwitchOff(int input) override;
  void ReturnToLevel() override;
  int HasLeverInput() const { return nInputsOn > nChainedInputs; }

  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  std::vector<unsigned short> m_arrInputs;
  std::vector<CTheGame*> m_arrSenders;
  CReceiver* m_arrSlaves[kMaxSlaves] = {};
  int nMyInput = 0;
  int nChainedInputs = 0;
  int fSoundPending = 1;
  Sprite* lpSprite = nullptr;
  int fOneLever = 0;
  int nSpeedOfAnim = 2;
  int nDelayBegin = 5;
  int nHoldTime = 0;
  int nHoldCounter = 0;
  int nAnimCounter = 1;
  int nSolidPhase = 0;
  int nInputsOn = 0;
  int nMyAllSlaves = 0;
  int fOpening = 0;
  int fArmed = 0;
  int fOpen = 0;
  int fTimed = 0;
  int fReversed = 0;
  int nPhase = 0;
  int nDisplayPriority = 0;

 private:
  int Phases() const;
  // One phase step up (+1) or down (-1); true when it went past the sprite's phases.
  bool Step(int direction);
  void Opened();
  void Closed();
};
