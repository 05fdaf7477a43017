// CRosiczkaManager: the manager of the sundew plants ("Rosiczka" records, registered as
// "Rosiczka*"). All their sprites face left; the show sprite is the one the build band
// is tested on.
#pragma once
#include "creatures/air_manager.h"
#include "creatures/rosiczka.h"

class CRosiczkaManager : public CAirManager<CRosiczka> {
 public:
  explicit CRosiczkaManager(Level* level)
      : CAirManager(level, "RosiczkaManager", "Rosiczka", "Rosiczka*",
                    {{"RosiczkaSprShowLeft", "sprRosiczkaShowL"},
                     {"RosiczkaSprHideLeft", "sprRosiczkaHideL"},
                     {"RosiczkaSprFallLeft", "sprRosiczkaFallL"},
                     {"RosiczkaSprStunLeft", "sprRosiczkaStunL"},
                     {"RosiczkaSprGrowLeft", "sprRosiczkaGrowL"},
                     {"RosiczkaSprAttackLeft", "sprRosiczkaAttackL"}},
                    // One sound for three states, each under its own id.
                    {{"RosiczkaSndShow", "Snd26"},
                     {"RosiczkaSndHide", "Snd26"},
                     {"RosiczkaSndFall", "Snd26"},
                     {"RosiczkaSndStun", "Snd28"},
                     {"RosiczkaSndGrow", "Snd39"},
                     {"RosiczkaSndAtak", "Snd27"}},
                    "RosiczkaSprShowLeft", "RosiczkaSprShowLeft") {}

 protected:
  void Place(CRosiczka& plant, Lobject& record) override {
    plant.Init(Buildable::bo_num, record.x, record.y, TakeDisplayPriority(CRosiczka::kBand), &SpriteTable(),
               &m_sounds);
    EndPlacement();
  }
};
