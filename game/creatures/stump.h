// CStump: a walking tree stump. Mostly it sits shut, looking like a stump; after every 35
// ticks shut it decides: with the hero close in front it rises and charges at him,
// otherwise it takes one walk cycle forward or, with the hero level with it, opens up and
// shoots one nut toward a point fixed in the level by a ring of three records linked to
// its own. Stunned, carried, thrown, drowned and killed it is an ordinary ground creature.
#pragma once
#include "creatures/ground_creature.h"

class CStump : public CGroundCreature {
 public:
  static constexpr int kBand = 5721000;
  static constexpr int kDropTable = 18;
  static constexpr int kSlots = 14;
  static constexpr int kDecisionTicks = 35;
  static constexpr int kShotTicks = 15;

  explicit CStump(Level* level);
  // The stump's tuning from "Stwory.ini".
  void Init() override;
  // Placement: the model's, shut, with the shot ring read.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Hit(double hitVx, double strength) override;

  double dXAcceleration = 0.0, dAttackAcceleration = 0.0;
  int fClosed = 0, fOpen = 0, fShooting = 0, fFired = 0, fRising = 0, fAttacking = 0, fLowering = 0, fWalking = 0;
  int nRestCounter = 0, nDecisionCount = 0, nStateCounter = 0, nAttackTime = 50;
  double dOriginX = 0.0, dOriginY = 0.0, dOriginDX = 0.0, dOriginDY = 0.0;
  double dShotVX = 0.0, dShotVY = 0.0;
  Sprite* lpNutSprite = nullptr;

 protected:
  int DropTable() const override { return kDropTable; }
  const char* GroundLabel() const override { return "SndStumpGround"; }
  const char* KilledLabel() const override { return "SndStumpDie"; }
  int WalkSlot(int left) const override { return left ? 6 : 7; }
  int DieSlot(int left) const override { return left ? 12 : 13; }
  int StunSlot(int left) const override { return left ? 10 : 11; }
  void WaterRule(CTheGame* headLeft, CTheGame* headRight) override;
  void OnPlaced() override;
  void ChooseSprite() override;
  void ClearAttack() override { fAttacking = 0; }

 private:
  void AnimationEnds();
  void ShutStep();
  void StunStep();
  void WalkCycleStep();
  void ShootStep();
  void ChargeStep();
};
