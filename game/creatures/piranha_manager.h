// CPiranhaManager: the manager of the piranhas ("Piranha" records, registered as
// "Piranha*"). Its display counter steps by 2.
#pragma once
#include "creatures/air_manager.h"
#include "creatures/piranha.h"

class CPiranhaManager : public CAirManager<CPiranha> {
 public:
  explicit CPiranhaManager(Level* level)
      : CAirManager(level, "PiranhaManager", "Piranha", "Piranha*",
                    {{"PiranhaSprCauldron", "sprPiranhaCauldron"}, {"PiranhaSprPiranha", "sprPiranhaBody"}},
                    {{"PiranhaSndFly", "SndPiranhaFly"}}, "PiranhaSprCauldron", "PiranhaSprCauldron") {}

 protected:
  void Place(CPiranha& piranha, Lobject& record) override {
    piranha.Init(Buildable::bo_num, record.frame, record.param & 0xff, TakeDisplayPriority(CPiranha::kBand, 2),
                 &SpriteTable(), &m_sounds);
    EndPlacement();
  }
};
