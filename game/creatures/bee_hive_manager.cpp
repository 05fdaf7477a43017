/*
 * Loads the sprites and sounds of the hives and turns the record the level is building into a
 * placed hive, ending each successful placement with EndPlacement.
 */
#include "creatures/bee_hive_manager.h"

CBeeHiveManager::CBeeHiveManager(Level* level) : CPlacedManager(level, "BeeHiveManager", "BeeHive", {"BeeHive"}) {}

void CBeeHiveManager::LoadShared() {
  m_spriteLabels.Load("BeeHiveSprCrash", "sprBeeHiveCrash");
  m_spriteLabels.Load("BeeHiveSprFall", "sprBeeHiveFall");
  m_spriteLabels.Load("BeeHiveSprHang", "sprBeeHiveHang");
  m_sounds.Load("BeeHiveSndCrash", "SndBeeHiveCrash");
  m_sounds.Load("BeeHiveSndFall", "SndBeeHiveFall");
  m_sounds.Load("BeeHiveSndHang", "SndBeeHiveHang");
}

void CBeeHiveManager::builder() {
  if (!Buildable::bo) return;
  // A null hive ends the build here, before TakeDisplayPriority is called, so it uses up no
  // display priority.
  CBeeHive* hive = BeginPlacement(Buildable::bo_spr);
  if (!hive) return;
  hive->Init(Buildable::bo_num, Buildable::bo->x, Buildable::bo->y, TakeDisplayPriority(CBeeHive::kBand),
             &m_spriteLabels, &m_sounds);
  EndPlacement();
}
