// CNut: the game's one projectile. Nuts flung by throwers, stones dropped by "Killer"
// records, rolling barrels and the missiles of creatures and bosses are all nuts from the
// nut manager's ring pool. A nut flies ballistically, breaks (or a barrel bounces) on the
// platform map while falling, and calls Kill of everything it touches in the actor map.
// Some creatures keep an unlaunched nut of their own as the owner of their harmful part:
// its kind word is what the hero reacts to.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CNut : public CTheGame {
 public:
  static constexpr int kKindNut = kKindHarms;
  static constexpr int kKindBarrel = kKindCreature;
  // After the walking (8) and stunned (9) creatures, so that a flight meets the creatures
  // of its own tick in the actor map; before the hero, who meets the nuts.
  static constexpr int kRunPriority = 10;

  explicit CNut(Level* level);
  ~CNut() override;

  // The "Nut.Ruch" tuning: gravity and drag factor ("Breaks").
  void Init() override;
  // Starts a flight from (px, py). With a speed the nut flies toward (aimX, aimY) at that
  // speed; with speed 0 (aimX, aimY) is its velocity. One run-list entry per nut: a nut
  // launched again while still listed keeps its entry.
  void Launch(int levelObject, double px, double py, double aimX, double aimY, double speed, int straight,
              int displayPriority, Sprite* sprite, CSoundLabels* sounds, CTheGame* shooter, int movingShelvesOnly,
              int barrel);
  void SetGravity(double gravity) { m_dGravity = gravity; }
  void SetBreaks(double drag) { m_dBreaks = drag; }
  // The sprite played once where the flight ends.
  void SetEndSprite(Sprite* sprite);
  void SetGroundTest(int on) { m_fGroundTest = on; }

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int GetShadowSize() override { return MyShadowSize; }

  // ---- state ----
  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  CTheGame* m_lpShooter = nullptr;
  CTheGame* m_lpSupport = nullptr;
  int m_fBarrel = 0;
  int m_fMovingShelvesOnly = 0;
  Sprite* m_lpSprite = nullptr;
  Sprite* m_lpEndSprite = nullptr;
  double m_dBreaks = 1.0, m_dIniBreaks = 1.0;
  double m_dGravity = 0.0, m_dIniGravity = 0.0;
  int m_fGroundTest = 1;
  int m_fStraight = 0;
  int m_fEndAnimation = 0, m_nEndFrame = 0, m_fFinished = 0;
  int m_nFrame = 0;
  int m_nDisplayPriority = 0;

 private:
  void HitTest(Cmanager* platforms, Cmanager* actors);
  void Break();
  void WriteInto(Cmanager* actors, int frame);
  int Frames() const;
  int Frame() const { return m_nFrame % Frames(); }
};
