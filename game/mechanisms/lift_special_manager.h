// CLiftSpecialManager: the manager of the special lift.
#pragma once
#include "objects/object_manager.h"

class CLiftSpecialManager : public CObjectManager {
 public:
  explicit CLiftSpecialManager(Level* level) : CObjectManager(level) {}
};
