// CWheel: a fixed turning platform ("Wheel"). Its sprite animates without end, forwards
// or backwards by its direction; it stands in the platform map with kind 1, and whatever
// rides it is carried along the rim at 1.5 pixels a tick, across the line from the wheel's
// position to the hero.
#pragma once
#include "base/the_game.h"

class CWheel : public CTheGame {
 public:
  static constexpr int kBand = 8000;
  static constexpr int kRunPriority = 3;
  static constexpr double kRimSpeed = 1.5;

  explicit CWheel(Level* level = nullptr);
  ~CWheel() override;
  using CTheGame::Init;
  // Placement at the record being built; direction non-zero turns the frames upwards.
  void Init(int number, int direction, double px, double py, int displayPriority);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // The rim speed at the hero's position, whoever asks; (0, 0) at the wheel's own position.
  double GetVX() override;
  double GetVY() override;
  void ReturnToLevel() override;

  Sprite* m_lpSprite = nullptr;  // the level's
  int nDisplayPriority = 0;
  int nFrame = 0;

 private:
  // The rim speed at (hx, hy).
  void RimSpeed(double hx, double hy, double* pvx, double* pvy) const;
};
