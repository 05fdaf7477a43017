// CTrampollino: a trampoline ("Trampollino"), in the actor map with kind 0x4000. It waits,
// animating slowly, until the hero falls onto it (Hit); then it plays its launch animation
// and throws the hero upwards through the hero's jump. Launches that follow each other
// within 80 ticks, with the hero in a jump each time, grow stronger step by step from the
// least to (short of) the greatest power of "Stwory.ini".
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CTrampollino : public CTheGame {
 public:
  static constexpr int kBand = 71000;
  static constexpr int kRunPriority = 5;
  static constexpr int kBounceTicks = 80;  // a launch within them may grow stronger
  static constexpr int kWaitTicks = 3;     // a wait frame every 3 ticks

  explicit CTrampollino(Level* level = nullptr);
  ~CTrampollino() override;

  // Reads the trampolines' tuning from "Stwory.ini"; the bounce count starts at 0.
  void Init() override;
  void SetUp(int number, double px, double py, int displayPriority, Sprite* wait, Sprite* launch,
             CSoundLabels* sounds);
  // Any hit sets a waiting trampoline off; 0 always.
  int Hit(double vx, double strength) override;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  // The power of a launch at bounce count k: the least power plus k steps of 1/JumpAmount of
  // the span, truncated; the least power when JumpAmount is not above 0.
  int Power(int k) const;

  // Members, in this order.
  CSoundLabels* m_lpSounds = nullptr;  // the manager's
  int m_nSourceFollow = -1;            // follows the trampoline
  int m_nSourceLaunch = -1;            // plays the launch
  int nBounceTimer = 0;
  Sprite* m_lpWait = nullptr;          // the manager's
  Sprite* m_lpLaunch = nullptr;
  Sprite* m_lpCurrent = nullptr;
  double dMaxPower = 0.0;
  double dMinPower = 0.0;
  int nJumpAmount = 0;
  int nBounceCount = 0;
  int nWaitTimer = 0;
  int fWaiting = 0;
  int fLaunching = 0;
  int fLaunched = 0;
  int nDisplayPriority = 0;
  int nPhase = 0;
  int m_nIniShadowSize = 0;  // read, but a placed trampoline casts no shadow

 private:
  void Launch();
};
