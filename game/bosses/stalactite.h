// CStalactite: a stalactite of the rock pile's level. It hangs where its record puts it,
// drawn but in neither collision map, until the rock pile's landing drops it: it then
// falls from above the hero, speeding up to 8 a tick, harming what it meets, and never
// lands, parks or leaves the run list before the level ends. Nothing hurts it.
#pragma once
#include "base/the_game.h"

class CStalactite : public CTheGame {
 public:
  static constexpr int kRunPriority = 10009;
  static constexpr double kMaxFallSpeed = 8.0;

  explicit CStalactite(Level* level);
  ~CStalactite() override;

  // Placement by the manager's builder: hanging at (x, y), drawn with the level's own
  // sprite of its record from frame 0.
  void Place(int displayPriority, double px, double py, Sprite* sprite, int frame);
  // Drops it from above the hero's current x.
  void Fall();
  int Run(Cmanager* platforms, Cmanager* actors) override;

  Sprite* lpSprite = nullptr;  // the level's
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nFrame = 0;
  int fFalling = 0;
  double dGravity = 1.0;
};
