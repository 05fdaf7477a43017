// CBossGlassyKnightManager: the manager of the glassy knight boss.
#pragma once
#include "objects/object_manager.h"

class CBossGlassyKnightManager : public CObjectManager {
 public:
  explicit CBossGlassyKnightManager(Level* level) : CObjectManager(level) {}
};
