// CMosquitoManager: the manager of the mosquitoes ("Mosquito", "Mosquito1" .. "Mosquito8"
// records, registered as "Mosquito*").
#pragma once
#include "creatures/figure_flyer_manager.h"
#include "creatures/mosquito.h"

// Feeds the flyer manager template the mosquito's record names and its sprite and sound labels,
// and places a CMosquito for a record. PlaceFlyer reads the record number from Buildable::bo_num,
// so it must run while that record is being built.
class CMosquitoManager : public CFigureFlyerManager<CMosquito> {
 public:
  explicit CMosquitoManager(Level* level)
      : CFigureFlyerManager(level, "MosquitoManager", "Mosquito", "Mosquito*", {{"MosquitoSpr", "sprMosquito"}},
                            {{"MosquitoSndFly", "SndMosquitoFly"}, {"MosquitoSndDie", "SndMosquitoDie"}},
                            {"MosquitoSpr", 370.0, 250.0}) {}

 protected:
  void PlaceFlyer(CMosquito& mosquito, const Lobject& record, int figure, int speed, int priority) override {
    mosquito.Init(Buildable::bo_num, record.x, record.y, figure, speed, priority, &SpriteTable(), &m_sounds);
  }
};
