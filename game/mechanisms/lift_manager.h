// CLiftManager: the manager of the lifts and their markers.
#pragma once
#include "objects/object_manager.h"

class CLiftManager : public CObjectManager {
 public:
  explicit CLiftManager(Level* level) : CObjectManager(level) {}
};
