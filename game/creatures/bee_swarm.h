// CBeeSwarm: five bees that move as one body. Its hive releases it: it emerges at the hive,
// hovers for one wing cycle (or, released by a crashing hive or struck while emerging,
// attacks at once), then chases the nearest of the hero and the creatures and struck
// objects in play, clings to it once within 10 pixels, scatters when struck and dies on
// the fourth strike. It drops nothing.
#pragma once
#include "creatures/bee_creature.h"

class CBeeSwarm : public CBeeCreature {
 public:
  static constexpr int kBand = 5723000;
  static constexpr int kRunPriority = 10009;
  static constexpr int kStrikes = 3;  // strikes that scatter; the next one kills

  explicit CBeeSwarm(Level* level);
  // Reads the swarm's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager when hive (a record number) releases swarm record num at
  // (x, y). A swarm already in play is placed again without a second run-list entry.
  void Init(int num, int hive, double px, double py, int attackAtOnce, int displayPriority, CSpriteLabels* sprites,
            CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // A strike (the hero's attack): scatters, kills on the fourth, or, while the swarm
  // emerges, makes it attack at once. Always 1.
  int Kill(double knockBackVx) override;
  // The swarm's record is not the level's to build again: only checked.
  void ReturnToLevel() override;

  CTheGame* o_lpTarget = nullptr;
  int fShow = 0, fHover = 0, fScatter = 0, fDying = 0, fAttack = 0;
  int fAttackAtOnce = 0;
  int fPark = 0;
  int fVulnerable = 0;
  int fClinging = 0;
  int fInPlay = 0;  // it has a run-list entry
  int nHive = 0;
  double dXBreaks = 0.0, dYBreaks = 0.0;
  double dDrawOffset = 0.0;
  int nFrame1 = 0, nFrame2 = 0, nFrame3 = 0;
  int nHoverCycles = 1;
  int nStrikesLeft = kStrikes;

 private:
  void ResetAnimation();
  void Display();
  void ChooseTarget();
  void Show();
  void Hover();
  void Attack();
  void Scatter();
  void Dying();
  // The second and third counters back to 0 on reaching the frame count (wrap) or held at
  // its last frame (hold).
  void WrapOthers();
  void HoldOthers();
  // The target's position (the hero's own for the hero); false when the target is no
  // longer in play.
  bool TargetInPlay() const;
  double TargetX() const;
  double TargetY() const;
};
