// CKey: the key the hero carries to a door (kind 0x200000). It lies in the level, falls,
// bounces and slides, is carried and thrown; a key used on a door is taken out of the level
// for good when it would return to it, and an unused key left out of view goes back to its
// place after a while. A boss may also move one as a loose part (SetUp without entering
// the run list, then Step every frame).
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CKey : public CTheGame {
 public:
  static constexpr int kParkTicks = 500;
  static constexpr int kRunPriority = 6;

  explicit CKey(Level* level = nullptr);
  ~CKey() override;

  // Placement at (x, y); with enter set the key joins the run list as a permanent entry.
  void SetUp(int number, int px, int py, int displayPriority, Sprite* sprite, CSoundLabels* sounds, int enter);
  // One frame of Run without parking; the new run priority once after it changed, else 0.
  int Step(Cmanager* platforms, Cmanager* actors);
  void SetUsed() { fUsed = 1; }
  int Used() const { return fUsed; }

  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int direction, double px, double py) override;
  void Throw(Cmanager* cm, int direction, double a, double b) override;
  int WakeUp() override;
  void ReturnToLevel() override;

  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  CTheGame* m_lpRiding = nullptr;
  Sprite* m_lpSprite = nullptr;
  int nPhase = 0;
  int nRunPriority = kRunPriority;
  int nLastRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int fUsed = 0;
  int fCarriedByKezo = 0;
  int fFreshCarry = 1;
  int nCarryDir = 0;
  int fSameFacing = 0;
  int fMirror = 0;
  double dBounce = 0.0;
  double dGravity = 0.5;
  double dFriction = 0.96;
  double dWeight = 2.0;

 private:
  void MoveOnTerrain(Cmanager* platforms, Cmanager* actors);
  // Steps 1 to 5 of a frame; the run priority once after it changed, else 0.
  int Frame(Cmanager* platforms, Cmanager* actors);
  int Phase() const;
};
