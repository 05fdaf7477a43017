// DoorManager: the manager of the doors.
#pragma once
#include "objects/object_manager.h"

class DoorManager : public CObjectManager {
 public:
  explicit DoorManager(Level* level) : CObjectManager(level) {}
};
