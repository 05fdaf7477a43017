// BarrelManager: barrels roll out of the level's spawner records ("Barrel*"). It has no
// objects of its own: when a spawner's time comes it launches one barrel toward every
// record of the spawner's ring, each a projectile of the nut manager's pool. A barrel
// bounces with the barrel sound, rolls without friction, kills the creatures it rolls into
// and breaks on a wall at head height.
#pragma once
#include "base/object_manager.h"

class BarrelManager : public CObjectManager {
 public:
  explicit BarrelManager(Level* level) : CObjectManager(level, "BarrelManager", {"Barrel*"}) {}

  // Once at game start: the barrels' bounce sound.
  void Init() override;
  // Every level start: one permanent run-list entry.
  void EnterRunList(Cmanager* platforms, Cmanager* actors);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void builder() override;

  int FrameCounter() const { return m_nFrameCounter; }

 private:
  int m_nFrameCounter = 0;  // runs on across levels
};
