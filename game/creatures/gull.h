// CGull: a flying creature. It cruises left or right at the height where it was placed,
// turning away from what it meets, with a missile hanging below it that it drops after a
// while: a nut from the nut pool, or the bomb of its linked record. A nut gull takes a new
// nut each time it has left the view. Hit, it lets its missile go, is stunned and falls,
// and can be carried and thrown like every ground creature; after its stun time it takes
// off again, facing away from the hero, and climbs back to its height. Killed, it drops a
// power-up.
#pragma once
#include "creatures/ground_creature.h"

class CGull : public CGroundCreature {
 public:
  static constexpr int kBand = 5724000;
  static constexpr int kDropTable = 4;
  static constexpr int kSprites = 6;
  static constexpr int kNutDelay = 200;
  static constexpr int kBombDelay = 3 * 200;

  explicit CGull(Level* level);
  // Reads the gull's tuning from "Stwory.ini".
  void Init() override;
  // Placement: the model's, then the missile hanging at the linked record's offset.
  // missileLink: the linked record; missileX, missileY: its place; missileSprite: its
  // sprite; bomb: the linked record is a bomb.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds, int missileLink, int missileX, int missileY,
            Sprite* missileSprite, int bomb);

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Hit(double hitVx, double strength) override;
  int Kill(double knockBackVx) override;
  void Throw(Cmanager* cm, int dir, double a, double b) override;
  int WakeUp() override;

  // Lets the held missile go with (vx, vy); armed: a bomb explodes where it lands.
  void DropMissile(double pvx, double pvy, int sound, int armed);
  void Dsplay();
  int MissileHeld() const { return !fMissileReleased; }

  double dHomeY = 0.0;
  double dAcceleration = 0.0;
  double dBreaks = 0.0;
  double dTakeOffSpeed = 0.0;
  Sprite* lpMissileSprite = nullptr;
  double dMissileDX = 0.0, dMissileDY = 0.0;
  double dMissileX = 0.0, dMissileY = 0.0;
  int nMissileLink = 0;
  int fBombCarrier = 0;
  int fMissileReleased = 0;
  int nDropDelay = kNutDelay;
  int nDropTimer = 0;
  int fInWater = 0;

 protected:
  int DropTable() const override { return kDropTable; }
  const char* GroundLabel() const override { return "SndGullGround"; }
  const char* KilledLabel() const override { return "SndGullDie"; }
  int DieSlot(int left) const override { return left ? 2 : 3; }
  int StunSlot(int left) const override { return left ? 4 : 5; }

 private:
  void GullTerrain(Cmanager* platforms, Cmanager* actors);
  void FlyingStep();
  void StunnedStep();
  // The missile hangs on the side the gull faces.
  void HangMissile();
  static int Silent(int source);
};
