// CGuerrillaNative: a thrower that never walks. It waits; when the hero comes within 250
// pixels across and 100 up or down it turns to him and lobs an exploding missile, pauses
// and waits again. Any blow kills it: dying it throws one more missile and ends in an
// explosion. It moves only with the platform it stands on.
#pragma once
#include "creatures/native.h"

class CGuerrillaNative : public CNative {
 public:
  static constexpr double kReachX = 250.0;
  static constexpr double kReachY = 100.0;
  static constexpr int kShotFrame = 15;
  static constexpr int kDyingShotFrame = 6;

  explicit CGuerrillaNative(Level* level);
  ~CGuerrillaNative() override;
  // The shadow size from "Stwory.ini".
  void Init() override;
  int Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) override;
  Kind NativeKind() const override { return kGuerrilla; }
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Any blow kills; 1.
  int Kill(double knockBackVx) override;
  int Hit(double vx, double strength) override;
  void ChooseSprite(int reset);

  CTheGame* lpGround = nullptr;  // what it stood on last; kept when it moves away
  int nShotSource = -1;
  int nFacing = 1;  // 1: facing left
  int fWait = 0, fRepeat = 0, fShoot = 0;
  int fGone = 0;      // the death explosion has ended
  int fExploded = 0;  // the death explosion is showing

 private:
  void GroundStep(Cmanager* platforms);
  void WaitStep();
  void ShootStep();
  void RepeatStep();
  void DeadStep();
};
