// CBackgroundSoundManager: the manager of the level's background sounds and music selector.
#pragma once
#include "objects/object_manager.h"

class CBackgroundSoundManager : public CObjectManager {
 public:
  explicit CBackgroundSoundManager(Level* level) : CObjectManager(level) {}
};
