// CMerryGoRoundManager: the manager of the merry-go-rounds.
#pragma once
#include "objects/object_manager.h"

class CMerryGoRoundManager : public CObjectManager {
 public:
  explicit CMerryGoRoundManager(Level* level) : CObjectManager(level) {}
};
