// CFireRopeManager: the manager of the rope flames ("FireRope" records, registered as
// "FireRope*"). A record is built when its rope piece lies within 10 pixels beyond an edge
// of the view, so that a flame that climbed away comes back waiting at its place.
#pragma once
#include "base/placed_manager.h"
#include "creatures/fire_rope.h"

class CFireRopeManager : public CPlacedManager<CFireRope> {
 public:
  static constexpr double kBandOuter = 10.0;

  explicit CFireRopeManager(Level* level);
  void builder() override;
  Sprite* RopeSprite() const { return SpriteAt(0); }
  Sprite* FlameSprite() const { return SpriteAt(1); }

 protected:
  void LoadShared() override;
};
