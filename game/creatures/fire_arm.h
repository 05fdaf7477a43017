// CFireArm: a walking flame-thrower. It walks the platform map (turning at walls and
// ledges, riding what carries it) and at the end of each walk cycle, with the hero more
// than 100 pixels away, turns to him and plays its shoot animation, during which it may
// lay a row of flames in front of it that burn out one after another. Nothing hurts,
// stuns or carries it. Its body and its flames harm the hero: the body is written into
// the actor map with itself as owner, the flames with an unlaunched nut of its own.
#pragma once
#include "base/the_game.h"
#include "korvel_Array.h"

class CNut;
class CSoundLabels;
class CSpriteLabels;

// One flame of a row; the four ints in this order.
struct FireArmFlame {
  int fActive;  // burning
  int nFrame;   // its frame of the flame sprite
  int nX;       // position in whole pixels
  int nY;
};

class CFireArm : public CTheGame {
 public:
  static constexpr int kBand = 5729000;
  static constexpr int kRunPriority = 10008;
  static constexpr int kParkTicks = 150;
  static constexpr double kShootDistance = 100.0;  // the hero farther than this is shot at
  static constexpr int kFlameFrame = 6;            // the shoot animation's frame that may lay flames
  static constexpr double kFlameAhead = 30.0;      // the first flame's distance in front
  static constexpr double kFlameAbove = 5.0;

  explicit CFireArm(Level* level);
  ~CFireArm() override;
  // Reads the kind's tuning from "Stwory.ini" and sizes the flame row.
  void Init() override;
  // Placement by the manager's builder while its record is the one being built.
  void Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Immune: no hit of any strength affects it.
  int Hit(double, double) override { return 0; }
  int WakeUp() override;
  void ReturnToLevel() override;
  void Silence() override;

  // The walk or shoot sprite of the facing side; resetFrame starts its animation over.
  void SetSprite(int resetFrame);
  void Draw();
  // Walls, feet, slopes, ledges and carriers on the platform map (fire_arm_ground.cpp).
  void MoveOnGround(Cmanager* platforms);
  void Walking();
  void Shooting();
  // The frames of the current sprite (1 without one).
  int Frames() const;
  int FlameCount() const { return static_cast<int>(arrayFlames.GetSize()); }

  CTheGame* lpCarrier = nullptr;
  CNut* lpFlameOwner = nullptr;
  qelCArray<FireArmFlame> arrayFlames;
  CSpriteLabels* lpSprites = nullptr;
  Sprite* lpSprite = nullptr;
  CSoundLabels* lpSounds = nullptr;
  int nSourceWalk = -1;
  int nSourceShots = -1;
  int nDisplayPriority = 0;
  int nRunPriority = kRunPriority;
  int nFrame = 0;
  int nFrameWait = 0;
  int nFrameDelay = 0;  // a frame lasts nFrameDelay + 1 ticks
  double dXSpeed = 0.0;
  double dGravity = 0.0;  // added to vy (downwards here) in every walking tick
  int nIlosc = 0;         // flames in one row
  int nDeltaKlatek = 0;   // frames by which a flame lags its neighbour
  int nMiedzyOdstep = 0;  // pixels between neighbouring flames
  int fShooting = 0;
  int fWalking = 0;
  int fFlamesOn = 0;

 private:
  void BurnFlames(Cmanager* actors);
  void LayFlames();
  Sprite* FlameSprite() const;
};
