// CCannon: a wheeled gun on the ground ("Cannon"), standing in the actor map with kind 0x80.
// The hero pushes it along (it rolls at 2.5 a tick, follows slopes, stops at walls and
// slows by friction) or climbs in: then the fuse burns, the hero turns the barrel through
// the aim phases (one per frame of the back sprite) and fires; the shot shows at the
// muzzle and Shoot tells the hero how far the barrel is turned.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CCannon : public CTheGame {
 public:
  static constexpr int kBand = 5900000;
  static constexpr int kRunPriority = 8;
  static constexpr int kParkTicks = 350;
  static constexpr int kAimTableSize = 31;  // the most aim phases a back sprite may have
  // The sprites in the order a placement takes them.
  enum SpriteSlot { kSprBack, kSprFront, kSprFire, kSprSparks, kSprites };

  explicit CCannon(Level* level = nullptr);
  ~CCannon() override;

  // Reads the cannons' tuning from "Stwory.ini".
  void Init() override;
  // Placement at the record being built.
  void SetUp(int displayPriority, Sprite* const* sprites, CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int WakeUp() override;
  void ReturnToLevel() override;
  void Silence() override;

  // What the hero does with it.
  void LightFuse();
  void AimNext();
  void AimPrev();
  // Fires: the aim phase as a share of the phases, 0 <= result < 1.
  double Shoot();
  void StopFuse();
  // A push from the hero's body: p > 0 from its left (the cannon rolls right).
  int Push(double p);

  // The aim phases: the back sprite's frame count, at most the tables' size; the tables'
  // size while the cannon has no sprites.
  int AimPhases() const;
  int Aim() const { return nAim; }
  int FuseLit() const { return fFuse; }
  // The aim tables, the same for every cannon: the burning fuse's and the muzzle's offsets
  // from the cannon's position by aim phase, {x, y}.
  static const int tabSparksPoint[kAimTableSize][2];
  static const int tabFirePoint[kAimTableSize][2];

  // Members, in this order.
  CTheGame* o_lpRiding = nullptr;  // what it stood on at the last ground probe
  Sprite* m_lpSprites[kSprites] = {};  // the manager's
  CSoundLabels* m_lpSounds = nullptr;  // the manager's
  int m_nSource = -1;
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nAim = 0;
  int nFirePhase = 0;
  int nWheelPhase = 0;
  int nSparksPhase = 0;
  int fFuse = 0;
  int fPushed = 0;
  int fFiring = 0;
  double dGravity = 0.0;
  double dBreaksGrnd = 0.0;
  double dBreaksAir = 0.0;
  double dSparksX = 0.0, dSparksY = 0.0;
  double dFireX = 0.0, dFireY = 0.0;

 private:
  // The resting and the rolling step over the platform map.
  void Settle(Cmanager* platforms);
  void Roll(Cmanager* platforms);
  // The ground probes' owner becomes the riding owner; a carrier lends its sub-pixel grid,
  // a trigger is stepped on.
  void StandOn(CTheGame* left, CTheGame* right);
  // Out of the ground, pixel by pixel, while the point below the cannon is taken.
  void LiftOut(Cmanager* platforms);
  void SparksFollow();
  int FrontFrames() const;
};
