// CLift: a platform that travels round a closed ring of points (its own record and its
// markers) at a constant speed, landing exactly on each point; what stands on it rides by
// its speed (kind 0x100). Its place on the path follows the game's tick counter, so a lift
// placed again is where it would have been had it run all along. A ring with a lift
// receiver or a lift switch starts stopped until its receiver triggers it. The same class
// is the conveyor: it stands, animates its belt and carries what stands on it (kind 1).
#pragma once
#include "base/the_game.h"
#include "korvel_Array.h"

struct LiftStep {
  unsigned int nFrames;  // ticks of movement of the step; 0 ends the table
  double dVX, dVY;       // movement per tick
  int nStartX, nStartY;  // the point the step starts at
};

struct LiftBarrier {
  Sprite* lpSprite;  // the level's, not owned
  int nDX, nDY;      // offset from the lift record's position
};

class CLift : public CTheGame {
 public:
  static constexpr int kMaxBarriers = 5;

  explicit CLift(Level* level);
  ~CLift() override;

  // Placement from record n (the lift's record, reached through whichever ring member the
  // level offered). 0 when the ring's data forbids it (reported): nothing was placed.
  int Init(int n, double px, double py, int displayPriority);
  using CTheGame::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void Trigger() override { fRunning = 1; }
  void ReturnToLevel() override;
  void Display();

  qelCArray<LiftStep> tabSteps;
  qelCArray<LiftBarrier> tabBarriers;
  int fConveyor = 0;
  int fBeltRight = 0;
  double dBeltVX = 0.0, dBeltVY = 0.0;
  int nFrame = 0;
  int nBarrierFrame = 0;
  int nIloscBarierek = 0;
  double dSpeed = 0.0;
  int nStepTick = 0;
  int nStep = 0;
  Sprite* lpSprite = nullptr;
  Sprite* lpMarkerSprite = nullptr;
  int fRunning = 0;
  int nDisplayPriority = 0;

 private:
  int ReadRing(int n, int* links, int* members, int* plain, int* unsynchronised, Lobject** lift);
  int BuildSteps(Lobject& lift, int members);
  void PlaceOnPath(int unsynchronised);
  void PlaceConveyor(const Lobject& record);
  int AnyPointInView() const;
};
