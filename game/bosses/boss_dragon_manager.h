// CBossDragonManager: the manager of the dragon boss ("BossDragon" records).
#pragma once
#include "bosses/boss_dragon.h"
#include "bosses/boss_manager.h"

class CBossDragonManager : public CBossManager<CBossDragon> {
 public:
  explicit CBossDragonManager(Level* level);

 protected:
  void LoadShared() override;
};
