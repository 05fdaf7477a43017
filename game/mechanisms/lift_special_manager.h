// CLiftSpecialManager: the manager of the special lifts, one instance per
// "Specialna_Winda" record, set up per level from the record and its marker. Its builder
// is offered the markers too ("Specialna_winda*") and leaves them be.
#pragma once
#include "base/placed_manager.h"
#include "mechanisms/lift_special.h"

class CLiftSpecialManager : public CPlacedManager<CLiftSpecial> {
 public:
  explicit CLiftSpecialManager(Level* level);
  void Load() override;
  void builder() override;
};
