/*
 * Loads the two firing sounds and places a plant from the record being built; no sprites are
 * loaded, since Init takes them from the level.
 */
#include "creatures/cannon_plant_manager.h"

CCannonPlantManager::CCannonPlantManager(Level* level)
    : CPlacedManager(level, "CannonPlantManager", "Dzialo", {"Dzialo*"}) {}

void CCannonPlantManager::LoadShared() {
  m_sounds.Load("CannonPlantPreShoot", "SndCannonPlantPreShoot");
  m_sounds.Load("CannonPlantShoot", "SndCannonPlantShoot");
}

void CCannonPlantManager::builder() {
  if (!Buildable::bo) return;
  CCannonPlant* plant = BeginPlacement(Buildable::bo_spr);
  if (!plant) return;
  plant->Init(Buildable::bo_num, Buildable::bo->x, Buildable::bo->y, TakeDisplayPriority(CCannonPlant::kBand),
              &m_sounds);
  EndPlacement();
}
