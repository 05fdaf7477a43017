// CFlyTseTseManager: the manager of the flies ("Mucha", "Mucha1" .. "Mucha8" records,
// registered as "Mucha*"). Each fly gets the fly sprite and the die sprite themselves.
#pragma once
#include "creatures/figure_flyer_manager.h"
#include "creatures/fly_tse_tse.h"

class CFlyTseTseManager : public CFigureFlyerManager<CFlyTseTse> {
 public:
  explicit CFlyTseTseManager(Level* level)
      : CFigureFlyerManager(level, "FlyTseTseManager", "Mucha", "Mucha*",
                            {{"FlyTseTseSprFly", "sprMucha"}, {"FlyTseTseSprDie", "sprMuchaDie"}},
                            {{"FlyTseTseSndFly", "SndMuchaFly"}, {"FlyTseTseSndDie", "SndMuchaDie"}},
                            {"FlyTseTseSprFly", 470.0, 350.0}) {}

 protected:
  void PlaceFlyer(CFlyTseTse& fly, const Lobject& record, int figure, int speed, int priority) override {
    fly.Init(Buildable::bo_num, record.x, record.y, figure, speed, priority,
             SpriteTable().Get("FlyTseTseSprFly"), SpriteTable().Get("FlyTseTseSprDie"), &m_sounds);
  }
};
