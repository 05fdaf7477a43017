// CSwitch: a lever (kind 0x100000) the hero works with the up key. Toggling it asks its
// linked receivers to open or close; the receivers come with them, so until then a lever
// only turns.
#pragma once
#include "shell/the_game.h"

class CSwitch : public CTheGame {
 public:
  CSwitch() { nKindFlags = kKindLever; }
  // The state as the hero sees it: inverted when the lever was placed the other way.
  int GetState() const { return m_fInverted ? !m_fOn : m_fOn; }
  // The new state.
  int Toggle() { return m_fOn = !m_fOn; }
  void SetInverted(int inverted) { m_fInverted = inverted ? 1 : 0; }

 private:
  int m_fOn = 0;
  int m_fInverted = 0;
};
