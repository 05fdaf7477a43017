// CFlyingRope: a rope that swings from its anchor; its segments are objects of their own
// (kind 0x2000000 while they can be grabbed) owned by the rope. The hero grabs a segment,
// pushes the rope while hanging and lets go with the rope's swing speed. The swinging
// itself comes with the flying ropes; until then the rope keeps its speed and state here.
#pragma once
#include "shell/the_game.h"

class CFlyingRope : public CTheGame {
 public:
  CFlyingRope() = default;
  // The hero's horizontal speed when it lets go: half the swing speed.
  double GetSwingSpeed() const { return m_dSwing * 0.5; }
  // The hero lets go: the rope swings on and can be grabbed again.
  void Release() { m_fReleased = 1; }
  void SetSwing(double speed) { m_dSwing = speed; }
  int Released() const { return m_fReleased; }

 private:
  double m_dSwing = 0.0;
  int m_fReleased = 0;
};
