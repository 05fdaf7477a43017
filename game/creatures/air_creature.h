// CAirCreature: what the flying creatures that cannot be hurt share (the eagle, the
// ghost): one sound source placed with them, the manager's sprite and sound tables, a run
// priority given back on waking, and the return of their record to the level when their
// park countdown ends.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class CSpriteLabels;

class CAirCreature : public CTheGame {
 public:
  static constexpr int kParkTicks = 150;
  static constexpr int kRunPriority = 10008;

  // name: the class named in its reports ("CEagle").
  CAirCreature(Level* level, const char* name);
  ~CAirCreature() override;

  // Immune: no hit of any strength affects it.
  int Hit(double, double) override { return 0; }
  int WakeUp() override;
  void ReturnToLevel() override;

  int nFacingLeft = 0;
  int nFrame = 0;
  int nDisplayPriority = 0;
  Sprite* lpSprite = nullptr;
  CSpriteLabels* m_lpSprites = nullptr;
  CSoundLabels* m_lpSounds = nullptr;
  int nSource = -1;

 protected:
  // Placement's shared part: the record, its position, the tables, the display priority.
  void Place(int recordNumber, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  // Takes the labelled sprite (keeping the current one when the label is missing).
  void UseSprite(const char* label);
  int Frames() const;
  // The hero's position now (the creature's own when there is no hero).
  double HeroX() const;
  double HeroY() const;

 private:
  const char* m_lpszName;
};
