// CSpriteHolder: the manager of sprites shared by several kinds; it has no role in a level.
#pragma once
#include "base/object_manager.h"

class CSpriteHolder : public CObjectManager {
 public:
  explicit CSpriteHolder(Level* level) : CObjectManager(level) {}
};
