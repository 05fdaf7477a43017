// CGhost: hides while the hero looks at it. Once he has turned his back on it for 50 ticks
// in a row it comes out and flies straight at him; when he turns to face it, it hides
// again. Nothing hurts it.
#pragma once
#include "creatures/air_creature.h"

class CGhost : public CAirCreature {
 public:
  static constexpr int kBand = 5731000;
  static constexpr int kBackTurnedTicks = 50;

  explicit CGhost(Level* level);
  // Reads the ghost's tuning from "Stwory.ini" and checks it.
  void Init() override;
  // Placement by the manager's builder while its record is the one being built.
  void Init(int recordNumber, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;

  double dSpeed = 0.0;
  int fHidden = 0, fEmerging = 0, fFlying = 0, fHiding = 0;
  int nBackTurned = 0;

 private:
  void HiddenStep();
  void FlyingStep(Cmanager* actors);
  int HeroFacesLeft() const;
};
