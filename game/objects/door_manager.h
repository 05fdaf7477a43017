// DoorManager: the manager of the doors ("Door" records, registered as "Door*"). A door is
// placed the first time the level offers its record and stays until the level is left.
#pragma once
#include "base/placed_manager.h"
#include "objects/door.h"

class DoorManager : public CPlacedManager<CDoor> {
 public:
  static constexpr int kBand = 3000;

  explicit DoorManager(Level* level);
  void Init() override;
  void builder() override;

 private:
  CSoundLabels m_doorSounds;
};
