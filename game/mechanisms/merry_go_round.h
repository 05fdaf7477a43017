// CMerryGoRound: a platform that travels round a circle about its centre marker at a
// constant angular speed (kind 0x100: riders move by its speed). Its angle follows the
// game's tick counter, so all merry-go-rounds of one speed turn in step whenever they were
// built.
#pragma once
#include "base/the_game.h"

class CMerryGoRound : public CTheGame {
 public:
  static constexpr int kDegrees = 360;

  explicit CMerryGoRound(Level* level);

  // Placement from record n (the platform or its marker): 0 when the ring is broken
  // (reported) and nothing was placed.
  int Init(int n, double px, double py, int displayPriority, Sprite* sprite);
  using CTheGame::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  // The angle index the tick counter gives now.
  int AngleNow() const;

  double m_dSin[kDegrees];
  double m_dCos[kDegrees];
  Sprite* m_lpSprMerryGoRound = nullptr;
  Sprite* m_lpSprMarker = nullptr;
  int nFrame = 0;
  double dRadius = 0.0;
  double dCentreX = 0.0, dCentreY = 0.0;
  int nAngle = 0;
  int nPrevAngle = 0;
  int nStartAngle = 0;
  int nSpeedStep = 0;
  int nDisplayPriority = 0;
  int fClockwise = 0;

 private:
  int ReadRing(int n);
};
