// CPiranha: a fish in a cauldron that never moves. At a fixed interval it leaps straight
// up, slows under its braking, falls back and drops in with a splash. Its body harms the
// hero while it is out; nothing hurts it.
#pragma once
#include <memory>

#include "creatures/air_creature.h"

class CPiranha : public CAirCreature {
 public:
  static constexpr int kBand = 6000001;
  static constexpr int kCauldronKind = 0x800000;
  static constexpr int kBodyKind = 0x10000;

  explicit CPiranha(Level* level);
  ~CPiranha() override;
  // Reads the piranha's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder while its record is the one being built: frame
  // (0, 1, 2) chooses the leap's speed, interval the ticks between leaps (halved).
  void Init(int recordNumber, int frame, int interval, int displayPriority, CSpriteLabels* sprites,
            CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;

  double dVertBreaks = 0.0, dVertMultiplier = 1.0;
  double dJumpSpeed = 0.0, dVertSpeed = 0.0, dBodyY = 0.0;
  int nInterval = 0, nTicks = 0;
  int fLeaping = 0, fSplashing = 0;
  int nBodyFrame = 0, nCauldronFrame = 0;
  Sprite* lpSprBody = nullptr;
  Sprite* lpSprCauldron = nullptr;
  // Stands for the leaping body in the actor map.
  std::unique_ptr<CTheGame> m_lpBody;

 private:
  void LeapStep();
};
