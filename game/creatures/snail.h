// CSnail: a ground creature that creeps: its body glides at a steady speed while it is
// drawn a whole step further on at the start of each walk cycle. When the hero stands
// between 30 and 100 pixels away (and within 100 vertically) it turns to him and strikes
// with its tongue for one attack cycle. At ledges it turns and lets its next five chances
// to strike pass; at walls it turns. A first Kill stuns it where it stands; once the stun
// has lasted two stun cycles a further Kill kills it, and it drops from table 9. A snail
// that stands on water at a cycle start drowns.
#pragma once
#include "creatures/ground_creature.h"

class CSnail : public CGroundCreature {
 public:
  static constexpr int kBand = 5714000;
  static constexpr int kDropTable = 9;
  static constexpr int kRunPriority = 10008;
  static constexpr int kSlots = kSprites;
  // Sprite slots, left then right of each: walk, die, drown, attack, stun.
  enum Slot { kGo = 0, kDie = 2, kDrown = 4, kAttack = 6, kStun = 8 };
  // The build band is tested with the walk sprite.
  static constexpr int kBandSlot = kGo;

  explicit CSnail(Level* level);
  // Reads the snail's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int dir, double px, double py) override;
  void Throw(Cmanager* cm, int dir, double a, double b) override;
  int Kill(double knockBackVx) override;
  // A weak hit does nothing; one above the resistance acts as a Kill.
  int Hit(double hitVx, double strength) override;

  double dStep = 0.0;
  double dCreepSpeed = 0.0;
  double dDrawX = 0.0;
  int fAttacking = 0;
  int nAttackPause = 0;
  int fStunSettled = 0;

 protected:
  int DropTable() const override { return kDropTable; }
  const char* GroundLabel() const override { return "SnailSndGround"; }
  const char* KilledLabel() const override { return "SnailSndKilled"; }

 private:
  // The sprite of the first state that holds, for the faced side; resetFrame: nFrame 0.
  void ChooseSprite(int resetFrame);
  double CreepVelocity() const { return fFaceLeft ? -dCreepSpeed : dCreepSpeed; }
  int Phase() const { return Frame(); }
  void WalkStep();
  void StrikeStep();
  void StunStep();
  void SnailTerrainMove(Cmanager* platforms, Cmanager* actors);
};
