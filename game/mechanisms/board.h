// CBoard: a falling board (kind 0x800) that hangs still in the platform map until the
// hero stands on it or a hit stronger than 99.0 arms it; an armed board starts to fall
// with a chance of one in its frequency each tick, speeds up to its maximum, and does not
// come back during the visit. A board of the "never falls" bit can be armed but stays.
#pragma once
#include "base/the_game.h"

class CBoard : public CTheGame {
 public:
  explicit CBoard(Level* level);
  ~CBoard() override;

  // Reads the tuning ("Board.Ruch" of "Board.ini"), once per level.
  void Init() override;
  void Init(int n, double px, double py, int frequency, int displayPriority, Sprite* sprite);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Hit(double vx, double strength) override;
  void OnSteppedOn() override { fArmed = 1; }
  void ReturnToLevel() override;

  int Falling() const { return fDead; }

  int m_nSource = -1;
  int fArmed = 0;
  int fCanFall = 1;
  int fAnimate = 0;
  double dHitThreshold = 99.0;
  Sprite* lpSprite = nullptr;
  double dGravity = 0.0;
  double dFallSpeed = 0.0;
  double dJumpPower = 0.0;
  int nFrequency = 0;
  int nFrame = 0;
  int nDisplayPriority = 0;

 private:
  int Frame() const;
};
