// CPowerUp: one collectible item (coin, heart, food, ability). It lies where the level
// placed it or flies from a creature that dropped it, falls, bounces off the ground and
// off walls, rides platforms, waits while held in a container, and hands its kind to the
// hero once (Take). The power-up spawner owns, places and reuses every one of a level.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CPowerUp : public CTheGame {
 public:
  // The kind argument of a creature's drop: the placement makes it food worth 30.
  static constexpr int kDropMarker = 0xABCD;

  explicit CPowerUp(Level* level);
  ~CPowerUp() override;

  // The fall of every power-up ("Stwory.ini"), read once for the spawner's whole pool.
  struct Tuning {
    double maxFall = 0.0;
    double gravity = 0.0;
    int shadowSize = 0;
  };
  static Tuning ReadTuning();
  void SetTuning(const Tuning& tuning);

  void Init() override;  // SetTuning(ReadTuning())
  // Placement by the spawner's builder or a drop.
  void Init(int levelObject, int recordSprite, double px, double py, double pvx, double pvy, int isStatic,
            int restOnPowerUps, int remember, int frameDelay, int kind, int displayPriority, Sprite* sprite,
            CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  // The kind on the first call, 0 on every later one.
  unsigned short Take();

  double m_dValue = 0.0;  // food, in percent of the hero's maximum (kind 9)
  unsigned short m_nKind = 0;
  int m_fTaken = 0;
  int m_fOnGround = 0;
  int m_fPlaced = 0;      // placed and not yet given back to the level
  double m_dPendingBounce = 0.0;
  Sprite* m_lpSprite = nullptr;

 private:
  void GroundTest(Cmanager* platforms, Cmanager* actors);
  int Frame() const;
  void PlayGround();

  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  int m_nIniShadowSize = 0;
  CTheGame* m_lpSupport = nullptr;
  double m_dGravity = 0.0;
  double m_dMaxFall = 0.0;
  int m_nRunPriority = 0;
  int m_nDisplayPriority = 0;
  unsigned int m_nFrameCounter = 0;
  int m_nFrameDelay = 1;
  unsigned int m_nTickCounter = 0;
  int m_nRecordSprite = 0;
  int m_fStatic = 0;
  int m_fRestOnPowerUps = 0;
  int m_fRemember = 0;
};
