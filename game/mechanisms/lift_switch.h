// CLiftSwitch: the loose switch the hero picks up (kind 0x200000), carries and throws to a
// lift receiver. Lying or thrown it falls, bounces, slides, rides platforms and bounces off
// walls and off whatever the actor map holds. Delivered (SetUsed), it leaves the run list
// at its next tick and does not come back during the visit; a restart brings it back.
#pragma once
#include "base/the_game.h"

class CLiftSwitch : public CTheGame {
 public:
  static constexpr int kDisplayKezo = 5000000;  // the hero's display priority

  explicit CLiftSwitch(Level* level = nullptr);
  ~CLiftSwitch() override;

  void Init(int n, int px, int py, int displayPriority, Sprite* sprite);
  using CTheGame::Init;
  void SetUsed() {
    fUsed = 1;
    nParkCountdown = 0;
  }
  int Used() const { return fUsed; }

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int direction, double px, double py) override;
  void Throw(Cmanager* cm, int direction, double a, double b) override;
  int WakeUp() override;
  void ReturnToLevel() override;

  int m_nSource = -1;
  CTheGame* m_lpRiding = nullptr;
  Sprite* lpSprite = nullptr;
  int nFrame = 0;
  int nRunPriority = 3;
  int nLastRunPriority = 3;
  int nDisplayPriority = 0;
  int fUsed = 0;
  int fCarriedByKezo = 0;
  int fFreshCarry = 1;
  int nCarryDir = 0;
  int fSameFacing = 0;
  double dBounce = 0.0;
  double dGravity = 0.5;
  double dFriction = 0.96;
  double dWeight = 2.0;

 private:
  void MoveOnTerrain(Cmanager* platforms, Cmanager* actors);
  int Frames() const;
};
