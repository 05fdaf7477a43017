// CSnake: a ground creature that moves by hopping: it crawls through one cycle of its walk
// animation and then hops toward the side it faces, turning at walls. In water the hop
// becomes a bob until its head goes under and it drowns.
#pragma once
#include "creatures/ground_creature.h"

class CSnake : public CGroundCreature {
 public:
  static constexpr int kBand = 5713000;
  static constexpr int kDropTable = 8;
  static constexpr int kSlots = kSprites;
  static constexpr int kBandSlot = 0;  // up, facing left; the next slot faces right

  explicit CSnake(Level* level);
  // Reads the snake's tuning from "Stwory.ini" and checks it.
  void Init() override;
  // Placement: the model's, then the checks of speed and resistance.
  void Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
            Sprite* const* sprites, CSoundLabels* sounds);

  int fInWater = 0;

 protected:
  int DropTable() const override { return kDropTable; }
  const char* GroundLabel() const override { return "SnakeSndGround"; }
  const char* KilledLabel() const override { return "SnakeSndKilled"; }
  void OnWalkCycleEnd() override;
  void OnRecover() override;
  void OnBounceApplied() override { nFrame = 0; }
  void OnPlaced() override { fInWater = 0; }
  void OnWater() override { fInWater = 1; }
};
