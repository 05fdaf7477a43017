// CRope: a fixed climbable rope ("Lina"). It does not move; each tick it writes its sprite
// into the shelves' collision map with kind 4 (the hero passes through it and climbs it,
// taking the rope's x) and draws itself; off screen it parks and goes back to the level.
#pragma once
#include "base/the_game.h"

class CRope : public CTheGame {
 public:
  static constexpr int kBand = 7000;
  static constexpr int kRunPriority = 2;

  explicit CRope(Level* level = nullptr);
  ~CRope() override;
  using CTheGame::Init;
  // Placement when the level builds its record: enters the run list.
  void Init(int number, double px, double py, int displayPriority, Sprite* sprite, int frame);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;
  // The frame shown: the record's frame, modulo the sprite's frame count.
  int Frame() const;

  Sprite* m_lpSprite = nullptr;  // the level's
  int nDisplayPriority = 0;
  int nFrame = 0;
};
