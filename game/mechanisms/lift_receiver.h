// CLiftReceiver: the fixed device on a lift's ring that takes a delivered lift switch.
// While it accepts it stands in the platform map with kind 0x400; the hero carrying a
// lift switch into it calls SwitchOn, which starts the ring's lift and turns the receiver
// to its delivered picture (the record's next sprite) for good: its record keeps that.
#pragma once
#include "base/the_game.h"

class CLiftReceiver : public CTheGame {
 public:
  explicit CLiftReceiver(Level* level);
  ~CLiftReceiver() override;

  void Init(int n, double px, double py, int displayPriority, Sprite* sprite);
  using CTheGame::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Starts the lift of the receiver's ring; the receiver stops accepting. The result is
  // 1 when a lift was found in the run list.
  int SwitchOn(int input, CTheGame* sender) override;
  void ReturnToLevel() override;

  int m_nSource = -1;
  int m_nSpriteNumber = 0;
  Sprite* lpSprite = nullptr;
  int nFrame = 0;
  int nDisplayPriority = 0;

 private:
  int LiftRecordNumber();
};
