/*
 * Places doors from their records and owns the opening sound they share. Init loads it once, and
 * builder turns a record and its link into the arguments of CDoor::Init.
 */
#include "objects/door_manager.h"

#include "base/restart_copy.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

DoorManager::DoorManager(Level* level) : CPlacedManager(level, "DoorManager", "Door", {"Door*"}) {}

void DoorManager::Init() {
  CPlacedManager::Init();
  if (!m_doorSounds.Exists("DoorSndOpen")) m_doorSounds.Load("DoorSndOpen", "SndDoorOpen");
}

void DoorManager::builder() {
  if (!Buildable::bo) return;
  CDoor* door = Instance(BuildIndex(Buildable::bo_num));
  if (!door) return;
  Lobject& record = *Buildable::bo;
  // A link that names no record of the level is reported and the door stays unlinked.
  const Lobject* linked = record.link ? Record(record.link, "DoorManager::builder") : nullptr;
  door->Init(Buildable::bo_num, record.x, record.y, linked ? 1 : 0, linked ? linked->x : 0.0, linked ? linked->y : 0.0,
             TakeDisplayPriority(kBand), Buildable::bo_spr, &m_doorSounds);
  // The record is switched off both in the restart copy and in the running level, because the door
  // stays in the run list and a second build would put it back to closed.
  SetRestartActive(Buildable::bo_num, false);
  record.type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
