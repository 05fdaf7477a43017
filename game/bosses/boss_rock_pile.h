// CBossRockPile: a boss made of rocks that stays where it is placed. It waits, punches a
// hero who comes close, throws rocks at him and, after a set of throws, lies down to
// sleep. Only asleep can it be hurt: each hurt makes it jump a series of jumps, and every
// landing drops one of the level's stalactites onto the hero. The third hurt defeats it.
//
// Besides its body in the actor map (only while it punches, throws, jumps or sleeps) it
// writes a solid bar into the platform map, which the hero stands on and is blocked by
// until it dies. Its animation can run backward (the hurt turns back at a set frame).
#pragma once
#include <memory>

#include "bosses/boss.h"

class CShelfKind2;

class CBossRockPile : public CBoss {
 public:
  static constexpr int kBand = 101000;
  static constexpr int kKindAwake = kKindBossPart;   // touching it hurts the hero
  static constexpr int kKindAsleep = kKindAttacked;  // from its last throw until it wakes
  static constexpr double kNearLeft = 45.0;          // see IsHeroNear
  static constexpr double kSeeRange = 260.0;

  explicit CBossRockPile(Level* level);
  ~CBossRockPile() override;

  // Reads the rock's start offset and speed and the shadow size from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder while the boss's record is the one being built:
  // waiting, with full lives and the first series' limits.
  void Init(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Hurts the boss only while it sleeps; 1 whether or not it had an effect.
  int Kill(double vx) override;
  int Hit(double vx, double strength) override;
  // Gives the record back to the level, which may then place the boss afresh.
  void ReturnToLevel() override;

  // The hero counts as near less than 45 to the left of the boss, or anywhere right of it.
  int IsHeroNear() const;
  CShelfKind2* Bar() const { return lpBar.get(); }

  // ---- members, in this order ----
  std::unique_ptr<CShelfKind2> lpBar;  // owner of the bar in the platform map
  int fDie = 0, fPunch = 0, fGoSleep = 0, fHurt = 0;
  int fBackward = 0;  // the animation clock counts frames down
  int fJump = 0, fSleep = 0, fThrow = 0, fWait = 0, fWakeUp = 0;
  int fHeroSeen = 0;    // the hero came within 260 during a throw; never cleared
  int fVulnerable = 0;  // from the end of going to sleep until the end of waking up
  int nPunchCount = 0;
  int nPunchesBeforeThrow = 2;
  int nWaitRepeats = 0;
  int nWaitRepeatsAfterJumps = 3;
  int nThrowsBeforeSleep = 3;
  int nThrowCount = 0;
  int nJumpLimit = 2;  // a series has nJumpLimit + 1 jumps
  int nJumpCount = 0;
  int nStalactitesPerLanding = 1;
  int nLives = 3;
  int nHitPause = 0;  // the frame at which the hurt turns back
  double dxPoc = 0.0, dyPoc = 0.0;  // the rock starts at (x - dxPoc, y - dyPoc)
  double dxSpeed = 0.0;
  double dRockGravity = 0.0, dRockBreaks = 0.0;

 private:
  void ChooseStateSprite();
  void StepClock();
  void RunState();
  void Waiting();
  void Punching();
  void Throwing();
  void GoingToSleep();
  void Sleeping();
  void WakingUp();
  void Hurting();
  void Jumping();
  void Dying();
  void ThrowRock();
};
