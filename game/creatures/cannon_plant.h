// CCannonPlant: a fixed plant that fires. Three records linked into a ring describe it:
// the plant (its sprite, and in its second parameter word the frame at which it fires),
// the missile's start (the missile's sprite) and the point it aims at. It waits a random
// time, warns, runs its firing animation and at the given frame launches one missile
// through the nut pool. Nothing hurts it and it is in no collision map.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CCannonPlant : public CTheGame {
 public:
  static constexpr int kBand = 7500;
  static constexpr int kRunPriority = 9;
  static constexpr int kWaitBase = 75;

  explicit CCannonPlant(Level* level);
  ~CCannonPlant() override;
  // Reads the plant's tuning from "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder while its record is the one being built.
  void Init(int recordNumber, double px, double py, int displayPriority, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  Sprite* lpSprPlant = nullptr;
  Sprite* lpSprMissile = nullptr;
  double dMissileX = 0.0, dMissileY = 0.0, dMissileVX = 0.0, dMissileVY = 0.0;
  int nShootPhase = 0;
  int fFiring = 0, nFrame = 0, nWait = 0, nExtraWait = 0;
  int nDisplayPriority = 0;
  CSoundLabels* m_lpSounds = nullptr;
  int nSource = -1;
};
