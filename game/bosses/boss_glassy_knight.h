// CBossGlassyKnight: the knight of glass. It waits unseen until the hero has passed it,
// jumps out, then stands, strikes a hero who is close and throws its sword at one who is
// farther off; a new sword grows after each throw, and only then can it be hurt. One hit
// makes it fall apart and drop a leg, a loose object the hero may carry off. When it gets
// up 150 ticks later it puts the leg back on if the leg lies where it fell, and otherwise
// cannot stand and dies.
#pragma once
#include "bosses/boss.h"

class CKey;

class CBossGlassyKnight : public CBoss {
 public:
  static constexpr int kBand = 103000;
  static constexpr int kLegPriority = 5000001;  // above the knight's display priority
  static constexpr int kLyingTicks = 150;
  static constexpr double kCameraOffset = 110.0, kCameraRange = 150.0;

  explicit CBossGlassyKnight(Level* level);
  ~CBossGlassyKnight() override;

  // Placement by the manager's builder while its record is the one being built.
  void Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Only while its sword grows: it falls apart (1); 0 otherwise.
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;

  CKey* lpLeg = nullptr;
  int fLegLoose = 0;  // the leg is an object of its own in the level
  int nHold = 0;      // ticks the frame stays
  int fWait = 0, fJumpOut = 0, fStand = 0, fThrow = 0, fGrowSword = 0;
  int fFallApart = 0, fLying = 0, fDie = 0, fGetUp = 0, fStrike = 0;
  int fCollide = 0;  // written into the actor map
  double dLegRestX = 0.0, dLegRestY = 0.0;

 private:
  void ChooseSprite();
  void ClearStates();
  void StepClock();
  // The end of a cycle: stand again.
  void StandAgain(int& from);
  void Wait();
  void Stand();
  void Throw();
  void FallApart();
  void Lying();
  void Die();
  void ThrowSword();
  double HeroX() const;
};
