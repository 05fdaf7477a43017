/*
 * Computes each special lift's line once when the level loads, then places the lift whenever its
 * record comes up in Buildable.
 */
#include "mechanisms/lift_special_manager.h"

#include "base/level_records.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

CLiftSpecialManager::CLiftSpecialManager(Level* level)
    : CPlacedManager<CLiftSpecial>(level, "LiftSpecialManager", "Specialna_Winda", {"Specialna_winda*"}) {}

void CLiftSpecialManager::Load() {
  CPlacedManager<CLiftSpecial>::Load();
  const int records = lpLevel ? lpLevel->size : 0;
  for (int n = 1; n < records; ++n) {
    const int index = IndexOf(n);
    if (CLiftSpecial* lift = Instance(index)) lift->Construct(n);
  }
}

void CLiftSpecialManager::builder() {
  Lobject* b = Buildable::bo;
  // Records with status bit 0 set, the markers, are left as they are; Construct has read them
  // through the lift's link.
  if (!b || (b->status & 0x1)) return;
  CLiftSpecial* lift = Instance(IndexOf(Buildable::bo_num));
  if (!lift) {
    BuildIndex(Buildable::bo_num);
    return;
  }
  lift->Init(Buildable::bo_num, b->x, b->y, 6000 + m_nDisplayCounter, level_records::SpriteOf(lpLevel, *b));
  // ReturnToLevel sets this bit again so that the lift can be placed anew.
  b->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
  m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
}
