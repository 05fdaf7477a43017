// CBox: a box the hero can carry and throw (kind 0x10 in the actor map). A free box falls,
// bounces, slides with friction, rides moving platforms and knocks over what it runs into;
// its weight, which slows the hero who carries it, is set by the level designer.
#pragma once
#include "base/the_game.h"

class CBox : public CTheGame {
 public:
  static constexpr int kRunPriority = 9;

  explicit CBox(Level* level = nullptr);
  ~CBox() override;

  // Reads the box's tuning from the creatures' ini file.
  void Init() override;
  // Placement by the manager's builder.
  void Init(int number, double px, double py, int weight, int displayPriority, Sprite* sprite);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int direction, double px, double py) override;
  void Throw(Cmanager* cm, int direction, double a, double b) override;
  void ReturnToLevel() override;

  void Draw();
  void MoveBy(double dx, double dy);
  void Move(Cmanager* platforms, Cmanager* actors);

  double dWeight = 0.0;
  double dGravity = 0.0;
  double dJumpPower = 0.0;
  double dBounce = 0.0;
  Sprite* m_lpSprite = nullptr;
  CTheGame* m_lpBelow = nullptr;
  int fCarried = 0;
  int fThrown = 0;
  int fSupported = 0;
  int fHasDrop = 0;
  int nFrameCounter = 0;
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
};
