// CBomb: a bomb that lies in the level like a stunned creature (kind 0x2000): the hero picks
// it up, carries it and throws it. Thrown with a speed (or dropped armed by a gull) it
// explodes where it lands: a deadly hit to every run-list object within its reach, a weak
// hit to every other, the camera held while the explosion plays once, and it is gone.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CBomb : public CTheGame {
 public:
  static constexpr int kRunPriority = 8;
  static constexpr double kLowestVy = -18.0;

  explicit CBomb(Level* level = nullptr);
  ~CBomb() override;

  // Reads the bomb's tuning from the creatures' ini file.
  void Init() override;
  // Placement of a lying bomb (the level's builder): it may return to its record.
  void Init(int number, double px, double py, int displayPriority, Sprite* bomb, Sprite* explosion,
            CSoundLabels* sounds);
  // Placement in flight (a gull's drop): armed as asked; it never returns to its record.
  void Init(int number, double px, double py, double pvx, double pvy, int armed, int displayPriority, Sprite* bomb,
            Sprite* explosion, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int direction, double px, double py) override;
  void Throw(Cmanager* cm, int direction, double a, double b) override;
  void ReturnToLevel() override;

  // Placed and not yet handed back to the level.
  int InPlay() const { return m_fInPlay; }

  Sprite* m_lpBomb = nullptr;
  Sprite* m_lpExplosion = nullptr;
  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  Sprite* m_lpCurrent = nullptr;
  CTheGame* m_lpSupport = nullptr;
  double dGravity = 0.0, dWeight = 0.0, dBreak = 0.0, dLift = 0.0, dReach = 0.0;
  double dBounce = 0.0, dSupportVX = 0.0, dSupportVY = 0.0;
  int nRunPriority = kRunPriority, nLastRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nFrameCounter = 0;
  int fOnGround = 0, fThrown = 0, fFacingRight = 0, nCarryDir = 0, fFirstCarry = 1, fMirror = 0;
  int fCarried = 0, fArmed = 0, fExploding = 0, fGone = 0;

 private:
  void Place(int number, double px, double py, double pvx, double pvy, int displayPriority, Sprite* bomb,
             Sprite* explosion, CSoundLabels* sounds);
  void GroundTest(Cmanager* platforms, Cmanager* actors);
  void Explode();
  int Frame() const;

  int m_fInPlay = 0;
};
