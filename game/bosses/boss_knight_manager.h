// CBossKnightManager: the manager of the knight boss, one knight per "BossKnight" record.
#pragma once
#include "bosses/boss_knight.h"
#include "bosses/boss_manager.h"

class CBossKnightManager : public CBossManager<CBossKnight> {
 public:
  explicit CBossKnightManager(Level* level) : CBossManager(level, "BossKnight", CBossKnight::kBand) {}

 protected:
  void LoadShared() override;
};
