// CWaspManager: the manager of the wasps ("Wasp", "Wasp1" .. "Wasp8" records, registered as
// "Wasp*").
#pragma once
#include "creatures/figure_flyer_manager.h"
#include "creatures/wasp.h"

class CWaspManager : public CFigureFlyerManager<CWasp> {
 public:
  // The first name of each pair is the one CWasp uses in its constructor and ChooseSprite, so both
  // places must change together.
  explicit CWaspManager(Level* level)
      : CFigureFlyerManager(level, "WaspManager", "Wasp", "Wasp*",
                            {{"WaspSprLeft", "sprWaspLeft"}, {"WaspSprRight", "sprWaspRight"}},
                            {{"WaspSndFly", "SndWaspFly"}, {"WaspSndDie", "SndWaspDie"}},
                            {"WaspSprLeft", 370.0, 250.0}) {}

 protected:
  // The number is read from Buildable::bo_num, not from the record passed in.
  void PlaceFlyer(CWasp& wasp, const Lobject& record, int figure, int speed, int priority) override {
    wasp.Init(Buildable::bo_num, record.x, record.y, figure, speed, priority, &SpriteTable(), &m_sounds);
  }
};
