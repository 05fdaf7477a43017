// ButterFlyManager: the manager of the butterflies ("ButterFly*" records). It places no
// objects: every build moves the record's own sprite a random step along its flight
// direction (low nibble of the parameter word: 1 up, 2 right, 4 down, 8 left; speed in
// bits 8 to 11), now and then turns it, and flaps its wings by stepping the frame. The
// record stays active and carries all of the butterfly's state.
#pragma once
#include "base/object_manager.h"

class ButterFlyManager : public CObjectManager {
 public:
  explicit ButterFlyManager(Level* level);
  // Each level start: keeps the maps and enters the run list as a permanent entry.
  void EnterRunList(Cmanager* platforms, Cmanager* actors);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void builder() override;

  // The direction after one turn: right (up, right, down, left, up ...) or left.
  static int TurnRight(int direction);
  static int TurnLeft(int direction);

 private:
  Cmanager* m_lpPlatforms = nullptr;
  Cmanager* m_lpActors = nullptr;
};
