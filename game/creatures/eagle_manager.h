// CEagleManager: the manager of the eagles ("Eagle" records, registered as "Eagle").
#pragma once
#include "creatures/air_manager.h"
#include "creatures/eagle.h"

// The eagle's own part is pure data handed to the base: four sprite labels with their names, an
// empty sound table and the two flying labels; placing and building stay inherited.
class CEagleManager : public CAirManager<CEagle> {
 public:
  explicit CEagleManager(Level* level)
      : CAirManager(level, "EagleManager", "Eagle", "Eagle",
                    {{"EagleSprFlyLeft", "sprEagleFlyLeft"},
                     {"EagleSprFlyRight", "sprEagleFlyRight"},
                     {"EagleSprAttackLeft", "sprEagleAttackLeft"},
                     {"EagleSprAttackRight", "sprEagleAttackRight"}},
                    {}, "EagleSprFlyRight", "EagleSprFlyLeft") {}
};
