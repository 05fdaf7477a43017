// CAgressiveNative: a walking warrior. It patrols its ledge, attacks the hero at close
// range and, at the end of its ground, looks around two circles (85 and 102 pixels, 5
// degrees a tick) for ground to jump to, and jumps there on a computed arc. Finding none
// it turns back; after more than two turns it stops and throws a missile at the hero. It
// takes three blows to die.
#pragma once
#include "creatures/native.h"

class CAgressiveNative : public CNative {
 public:
  static constexpr double kRadiusNear = 85.0;
  static constexpr double kRadiusFar = 102.0;
  static constexpr int kShotFrame = 20;
  static constexpr int kTakeOffFrames = 12;  // frames 0 .. 12 of a jump do not move

  explicit CAgressiveNative(Level* level);
  // The shadow size and the movement constants from "Stwory.ini".
  void Init() override;
  int Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) override;
  Kind NativeKind() const override { return kAggressive; }
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // A blow: a life less (nothing while it is hurt already); the third kills. 1.
  int Kill(double knockBackVx) override;
  // A blow stronger than its resistance does nothing; a weaker one is a Kill. 1.
  int Hit(double hitVx, double strength) override;
  void Silence() override;
  void ChooseSprite(int reset);
  // The collision step on the platform map: walls, feet, slopes, edges, the scan.
  void CheckCollision(Cmanager* platforms, Cmanager* actors);

  double dSin[360] = {};
  double dCos[360] = {};
  CTheGame* lpGround = nullptr;
  double dLives = 0.0;
  double dResist = 1.0;
  double xSpeed = 0.0, ySpeedJump = 0.0, Gravity = 0.0, xAcceleration = 0.0, Breaks = 0.0;
  int fHurt = 0, fWalk = 0, fAttack = 0, fJump = 0, fWatch = 0, fScanRunning = 0, fShoot = 0, fFullJump = 0,
      fFar = 0, fLand = 0;
  int fOnGround = 0;
  int fScanDone = 0, fTargetFound = 0;
  int nAngle = 0, nAngleEnd = 0, nJumpAngle = 0;
  int nTurns = 0;

 private:
  void FaceHero();
  int HeroInReach() const;
  void StartAttack(int setSpeed);
  void WalkStep();
  void AttackStep();
  void WatchStep();
  void ShootStep();
  void JumpStep();
  void LandStep();
  void HitStep();
  void DeadStep();
  // The horizontal speed that lands a jump starting with vertical speed vy on the point
  // 85 pixels away at nJumpAngle.
  double JumpSpeedX() const;
  void JumpCollision(Cmanager* platforms);
  void ScanStep(Cmanager* platforms);
  // Moves up while the point 4 pixels above the feet is taken (bounded by the level).
  void LiftOut(Cmanager* platforms);
};
