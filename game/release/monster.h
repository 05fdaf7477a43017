// CMonster: a generic walking creature of the unoptimised release program. It walks toward
// the side it faces, turns at walls, follows slopes, rides moving ground and falls under
// gravity; a weak hit stuns it (it can then be carried and thrown, and kills what it slides
// into), a strong hit kills it: it drops one power-up and falls out of the level. It plays
// no sounds. No manager places one: whoever does supplies its placement.
//
// Inside this class vy counts upward: every tick y -= vy.
#pragma once
#include "base/the_game.h"

class CMonster : public CTheGame {
 public:
  static constexpr int kDropTable = 15;
  static constexpr int kWalkPriority = 8;
  static constexpr int kStunPriority = 9;
  static constexpr int kStunDisplayStep = 250;

  explicit CMonster(Level* level);
  // A creature that is not dead gives its record back to the level.
  ~CMonster() override;

  // Placement: speed is twice the top walking speed; a hit above resist kills, one at or
  // below it stuns. The six sprites stay the caller's. Enters the run list.
  void Init(int num, double px, double py, int speed, double resist, int displayPriority, Sprite* walkLeft,
            Sprite* walkRight, Sprite* deadLeft, Sprite* deadRight, Sprite* stunnedLeft, Sprite* stunnedRight);
  using CTheGame::Init;

  // Always 0: the creature stays in the run list and never parks.
  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int facingLeft, double px, double py) override;
  void Throw(Cmanager* cm, int facingLeft, double power, double throwerVx) override;
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;

  void ChooseSprite();
  void MoveOnGround(Cmanager* platforms, Cmanager* actors);
  void SpeedUpLeft();
  void SpeedUpRight();
  void RideBy(double dx, double dy);

  Sprite* lpWalkRight = nullptr;
  Sprite* lpWalkLeft = nullptr;
  Sprite* lpDeadRight = nullptr;
  Sprite* lpDeadLeft = nullptr;
  Sprite* lpStunnedRight = nullptr;
  Sprite* lpStunnedLeft = nullptr;
  Sprite* lpSprite = nullptr;
  CTheGame* lpGround = nullptr;
  double dWalkSpeed = 0.0;
  double dGravity = 0.0, dJumpPower = 0.0, dStunJumpPower = 0.0, dKillJumpPower = 0.0;
  double dResist = 0.0;
  double dWeight = 0.0, dInertion = 1.0;
  double dBounce = 0.0;
  int nRunPriority = kWalkPriority;
  int nDisplayPriority = 0;
  int nFrame = 0;
  int nStunTimer = 0;
  int nStunTime = 200;
  int fOnGround = 0;
  int fStunned = 0;
  int fCarried = 0;
  int fDropPowerUp = 0;

 private:
  void ReadTuning();
  int Frames() const;
};
