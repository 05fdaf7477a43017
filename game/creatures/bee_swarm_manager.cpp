/*
 * Loads the swarms' sprites and sounds and places a swarm when a hive asks for it by record
 * number. The level's own build pass does nothing here, so the release is the one way in.
 */
#include "creatures/bee_swarm_manager.h"

CBeeSwarmManager::CBeeSwarmManager(Level* level) : CPlacedManager(level, "BeeSwarmManager", "BeeSwarm", {}) {}

void CBeeSwarmManager::LoadShared() {
  m_spriteLabels.Load("BeeSwarmSprShow", "sprBeeSwarmShow");
  m_spriteLabels.Load("BeeSwarmSprFly", "sprBeeSwarmFly");
  m_spriteLabels.Load("BeeSwarmSprHit", "sprBeeSwarmHit");
  m_spriteLabels.Load("BeeSwarmSprDie", "sprBeeSwarmDie");
  m_sounds.Load("BeeSwarmSndShow", "SndBeeSwarmShow");
  m_sounds.Load("BeeSwarmSndFly", "SndBeeSwarmFly");
  m_sounds.Load("BeeSwarmSndHit", "SndBeeSwarmHit");
  m_sounds.Load("BeeSwarmSndDie", "SndBeeSwarmDie");
  m_sounds.Load("BeeSwarmSndAttack", "SndBeeSwarmAttack");
}

void CBeeSwarmManager::builder(int numer, int hive, int px, int py, int attackAtOnce) {
  if (numer <= 0) {
    Fault("numer>0", "CBeeSwarmManager::builder(INT numer):  uwaga zerowy element w tablicy ItemManager");
    return;
  }
  // The instance is chosen by record number, so a repeated release of one number places the swarm
  // anew through the same Init.
  CBeeSwarm* swarm = Instance(BuildIndex(numer));
  if (!swarm) return;
  swarm->Init(numer, hive, px, py, attackAtOnce, TakeDisplayPriority(CBeeSwarm::kBand), &m_spriteLabels, &m_sounds);
}
