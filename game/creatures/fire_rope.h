// CFireRope: a rope flame, a piece of rope with a flame at the same point. It waits at its
// place until the hero comes close enough horizontally, then climbs straight up at a
// constant speed until it has left the view, and goes back to the level, which builds it
// again, waiting, when its place next comes to the edge of the view. The rope piece is in
// the actor map as a rope, the flame as harm. Nothing hurts or carries it.
#pragma once
#include <memory>

#include "base/the_game.h"

class CSoundLabels;

class CFireRope : public CTheGame {
 public:
  static constexpr int kBand = 7000;
  static constexpr int kRunPriority = 8;
  static constexpr double kDefaultSpeed = 5.0;  // an aux nibble of 0 climbs at this
  static constexpr double kSpeedFactor = 0.3333333333333333;
  static constexpr double kParkMargin = 10.0;

  explicit CFireRope(Level* level);
  ~CFireRope() override;
  // Reads the kind's tuning from "Stwory.ini" and makes the flame's harmful owner.
  void Init() override;
  // Placement by the manager's builder: waiting at (px, py); speed climbs speed / 3
  // pixels a tick (0: the default).
  void Init(int num, double px, double py, int speed, int displayPriority, Sprite* rope, Sprite* flame,
            CSoundLabels* sounds);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Waiting, it runs again; climbing, it stays parked until its record goes back.
  int WakeUp() override;
  void ReturnToLevel() override;
  void Draw();

  int fClimbing = 0;
  int nRange = 0;  // the hero's squared horizontal distance below this starts the climb
  Sprite* lpSpriteRope = nullptr;
  Sprite* lpSpriteFlame = nullptr;
  std::unique_ptr<CTheGame> lpFlameOwner;
  CSoundLabels* lpSounds = nullptr;  // kept for the kind's sound; nothing plays it
  int nSource = -1;
  double dSpeed = kDefaultSpeed;
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nFrame = 0;  // ticks since placement; each sprite shows it modulo its frame count
};
