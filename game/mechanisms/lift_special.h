// CLiftSpecial: a platform on the straight line between its record and one marker that
// sinks while something stands on it and rises again when it is left, each change of
// motion only after the new state has lasted 10 ticks. Kind 0x300: riders move by its
// speed, and whatever stands on it calls OnSteppedOn every tick.
#pragma once
#include "base/the_game.h"

class CLiftSpecial : public CTheGame {
 public:
  explicit CLiftSpecial(Level* level);

  // Per-level set-up from record n and its marker: the line and its limits. 0 when the
  // record is not linked to a marker (reported); the lift then never moves.
  int Construct(int n);
  void Init(int n, double px, double py, int displayPriority, Sprite* sprite);
  using CTheGame::Init;
  void OnSteppedOn() override;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  int nFrame = 0;
  int nWaitReload = 10;
  double dTopY = 0.0, dBottomY = 0.0;
  double dDirX = 0.0, dDirY = 0.0;
  Sprite* lpSprite = nullptr;
  int fReturning = 0;
  int fSinking = 0;
  int fSteppedOn = 0;
  int fSteppedOnBefore = 0;
  int nWait = 0;
  int nDisplayPriority = 0;

 private:
  void Return();
  void Sink();
};
