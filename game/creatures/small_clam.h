// CSmallClam: a walking clam. It walks its platform, turning at walls and ledges, stops now
// and then to watch and sniff, then opens and spits one missile toward the side it faces
// when the hero is roughly level with it, watches again and walks on, turned toward the
// hero if the hero has passed behind it. Its missile comes from a ring of three records
// linked to its own. Its feet in water, it drowns at once.
#pragma once
#include "creatures/ground_creature.h"

class CSmallClam : public CGroundCreature {
 public:
  static constexpr int kBand = 5717000;
  static constexpr int kDropTable = 12;
  static constexpr int kSlots = 12;

  explicit CSmallClam(Level* level);
  // The clam's tuning from "Stwory.ini".
  void Init() override;
  // Placement: the model's, the watch cycle reset and the missile ring read.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds);

  double dXAcceleration = 0.0;
  int fWatching = 0, fAttacking = 0, fShotFired = 0;
  int nWatchCount = 1, nWalkCounter = 0, nWalkTime = 0;
  Sprite* lpMissileSprite = nullptr;
  double dMouthDX = 0.0, dMouthDY = 0.0;
  double dMissileVX = 0.0, dMissileVY = 0.0;
  double dLaunchX = 0.0, dLaunchY = 0.0;

 protected:
  int DropTable() const override { return kDropTable; }
  const char* GroundLabel() const override { return "SmallClamSndGround"; }
  const char* KilledLabel() const override { return "SmallClamSndKilled"; }
  int DieSlot(int left) const override { return left ? 6 : 7; }
  int StunSlot(int left) const override { return left ? 10 : 11; }
  void Sink() override;
  void WaterRule(CTheGame* headLeft, CTheGame* headRight) override;
  void OnPlaced() override;
  void OnRecover() override;
  void OnDeadTick() override;
  void WalkStep() override;
  void ChooseSprite() override;
  void ClearAttack() override { fAttacking = 0; }
  void AfterFrame() override;

 private:
  void Spit();
  int HeroBehind() const;
};
