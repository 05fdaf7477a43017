// CBeeHive: hangs in the level, linked to the record of its swarm. It releases the swarm
// when the hero's x comes within 10 pixels of its own; struck, it falls straight down,
// crashes on the first shelf below, drops a power-up and, if its swarm is still inside,
// lets it out to attack at once (a blow of strength 100 or more crushes the swarm inside).
// Its record keeps that the swarm has gone and that it has fallen, and where it lies.
#pragma once
#include "creatures/bee_creature.h"

class CBeeHive : public CBeeCreature {
 public:
  static constexpr int kBand = 5722500;
  static constexpr int kRunPriority = 10008;
  static constexpr int kDropTable = 2;
  static constexpr double kCrushing = 100.0;

  explicit CBeeHive(Level* level);
  // Reads the hive's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder while its record is the one being built.
  void Init(int num, double px, double py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Starts the fall (again, for a crashed hive: the crash's sound, drop and release repeat).
  int Kill(double knockBackVx) override;
  int Hit(double knockBackVx, double strength) override;
  // Records in its level object that the swarm has gone and that it fell, and where it is.
  void ReturnToLevel() override;

  int nSwarm = 0;  // the swarm's record number; 0 for a hive linked to none
  double dGravity = 0.0;
  int fCrashed = 0, fFalling = 0;
  int nFrame = 0;
  int fSwarmPending = 0;

 private:
  void ResetAnimation();
  void Hang();
  void Fall(Cmanager* platforms);
  void Crashed();
  void ReleaseSwarm(int attackAtOnce);
};
