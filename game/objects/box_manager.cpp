/*
 * Turns the level record on offer into a running box.
 */
#include "objects/box_manager.h"

#include "vidrane/buildable.h"
#include "vidrane/level.h"

CBoxManager::CBoxManager(Level* level) : CPlacedManager(level, "BoxManager", "Box", {"OLDskrzynia_BOX", "Box"}) {}

void CBoxManager::builder() {
  CBox* box = BeginPlacement(Buildable::bo_spr);
  if (!box) return;
  Lobject& record = *Buildable::bo;
  // The weight is the top four bits of a 16-bit param, 0 to 15: 0x3000 gives 3.
  box->Init(Buildable::bo_num, record.x, record.y, (record.param >> 12) & 0xf, TakeDisplayPriority(kBand),
            Buildable::bo_spr);
  record.type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
