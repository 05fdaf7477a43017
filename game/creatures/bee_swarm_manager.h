// CBeeSwarmManager: the manager of the bee swarms ("BeeSwarm" records). It is never
// registered with the level: a swarm is built only when its hive releases it.
#pragma once
#include "base/placed_manager.h"
#include "creatures/bee_swarm.h"

class CBeeSwarmManager : public CPlacedManager<CBeeSwarm> {
 public:
  explicit CBeeSwarmManager(Level* level);
  // The level never builds a swarm.
  void builder() override {}
  // Releases swarm record numer for hive record hive at (x, y); attackAtOnce skips the
  // hover. A number that is not a swarm's is reported and nothing is released.
  void builder(int numer, int hive, int px, int py, int attackAtOnce);

 protected:
  void LoadShared() override;
};
