// CEagle: patrols at the height it was placed at 2 pixels a tick, bobbing with its wings,
// turns back towards the hero 50 pixels out of the view, and swoops on the hero in a half
// sine when it comes within a window in front of him. Nothing hurts it.
#pragma once
#include "creatures/air_creature.h"

class CEagle : public CAirCreature {
 public:
  static constexpr int kBand = 5730000;

  explicit CEagle(Level* level);
  // Reads the eagle's tuning from "Stwory.ini" and checks it.
  void Init() override;
  // Placement by the manager's builder while its record is the one being built.
  void Init(int recordNumber, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;

  double dHomeY = 0.0;
  double dSwoopDepth = 0.0;
  int fPatrolling = 0, fSwooping = 0;
  double m_adSine[360] = {};
  double m_adWing[360] = {};

 private:
  void PatrolStep(Cmanager* actors);
  void SwoopStep();
};
