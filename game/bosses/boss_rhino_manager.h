// CBossRhinoManager: the manager of the rhino boss.
#pragma once
#include "objects/object_manager.h"

class CBossRhinoManager : public CObjectManager {
 public:
  explicit CBossRhinoManager(Level* level) : CObjectManager(level) {}
};
