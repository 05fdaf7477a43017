// CBossGlassyKnightManager: the manager of the glassy knight boss, one knight per
// "BossGlassyKnight" record.
#pragma once
#include "bosses/boss_glassy_knight.h"
#include "bosses/boss_manager.h"

class CBossGlassyKnightManager : public CBossManager<CBossGlassyKnight> {
 public:
  explicit CBossGlassyKnightManager(Level* level)
      : CBossManager(level, "BossGlassyKnight", CBossGlassyKnight::kBand) {}

 protected:
  void LoadShared() override;
};
