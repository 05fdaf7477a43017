// CBossRhino: the rhino boss. It waits until the hero comes near, then charges back and forth
// between two boundaries (from its record's links), turning when the hero gets behind it
// and crashing into the wall 50 pixels before the boundary ahead. Stuck in the wall it can
// be hurt; after a hurt, or when the stuck time runs out, it pulls out and charges the other
// way. The fifth hurt kills it: the blast hits everything in the run list and the defeated
// flow runs. Its frame counter has no delay: it grows every tick and is drawn modulo the
// sprite's frame count. The camera aims at a point that slides toward the rhino's side.
#pragma once
#include "bosses/boss.h"

class CBossRhino : public CBoss {
 public:
  static constexpr int kBand = 104000;
  static constexpr int kLives = 5;
  static constexpr int kStuckCycles = 4;
  static constexpr double kCrashDistance = 50.0;  // from the boundary ahead
  static constexpr double kTurnDistance = 30.0;   // the hero behind the rhino
  static constexpr double kWakeDistance = 200.0;
  static constexpr double kCameraDistance = 300.0;
  static constexpr double kCameraStep = 10.0;
  static constexpr double kCameraShiftMax = 100.0;
  static constexpr double kChargeStep = 0.2;
  static constexpr double kTopSpeed = 5.0;
  static constexpr double kPullStep = 0.4;
  static constexpr double kNudge = 0.6000000000000001;  // three charge steps, as they add up
  static constexpr double kTurnBrake = 0.95;
  static constexpr double kBlastStrength = 100.0;

  explicit CBossRhino(Level* level);

  // Placement by the manager's builder while the record is the one being built, with the
  // x of its two boundary records (in either order). The manager always gives them; the
  // defaults only let the shared manager's plain placement compile.
  void Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds, int xOne = 0, int xTwo = 0);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Marks the tick: only the stuck state reads the mark. 1.
  int Kill(double knockBackVx) override;

  // The sprite of the first set state (none set: unchanged) and its display entry.
  void Display();
  // The state changes of this tick (only the first set state is looked at).
  void Decide();
  // The handlers, one a tick: the first set state's.
  void Charge();
  void Crash();
  void Dying();
  void Stuck();
  void PullOut();
  void Turn();

  // nFrame is a multiple of the sprite's frame count - 1 (a cycle) or of its half.
  int IsCyclePoint() const;
  int IsHalfCyclePoint() const;
  int FacesLeft() const { return fFacingLeft != 0; }

  int nStuckCycles = 0;
  int nLeftBound = 0;
  int nRightBound = 0;
  int nLives = kLives;
  int fAtak = 0;     // charging
  int fDostal = 0;   // hurt
  int fKraksa = 0;   // crashing into the wall
  int fUmarl = 0;    // dead
  int fUtknal = 0;   // stuck in the wall
  int fWait = 0;     // waiting for the hero
  int fPullOutReady = 0;
  int fWyrywa = 0;   // pulling out of the wall
  int fZawrot = 0;   // turning
  int fKilledThisTick = 0;
  int fDefeatStart = 0;
  double dCameraShift = 0.0;

 private:
  void PlayMouth(const char* label);
  void LockCameraOnSide();
};
