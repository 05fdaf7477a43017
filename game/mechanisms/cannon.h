// CCannon: the cannon the hero sits in, aims and is shot from (kind 0x80). The hero turns
// it with the direction keys, lights its fuse on entering and is launched by Shoot. The
// cannon's own animation, sounds and manager come with the cannons; until then the aim and
// the fuse are kept here and nothing is drawn.
#pragma once
#include "shell/the_game.h"

class CCannon : public CTheGame {
 public:
  static constexpr int kAimPhases = 8;

  CCannon() { nKindFlags = kKindCannon; }
  // A strike from one side: +10.0 from the left, -10.0 from the right.
  void Push(double side) { vx = side > 0.0 ? 2.5 : -2.5; }
  void LightFuse() { m_fFuse = 1; }
  void StopFuse() { m_fFuse = 0; }
  void AimNext() {
    if (m_nAim < kAimPhases - 1) ++m_nAim;
  }
  void AimPrev() {
    if (m_nAim > 0) --m_nAim;
  }
  // Fires: the fuse goes out; the aim as a share of the phases, 0 <= t < 1.
  double Shoot() {
    m_fFuse = 0;
    return static_cast<double>(m_nAim) / kAimPhases;
  }
  int Aim() const { return m_nAim; }
  int FuseLit() const { return m_fFuse; }

 private:
  int m_nAim = kAimPhases / 2;
  int m_fFuse = 0;
};
