// CSnakeManager: the manager of the snakes.
#pragma once
#include "objects/object_manager.h"

class CSnakeManager : public CObjectManager {
 public:
  explicit CSnakeManager(Level* level) : CObjectManager(level) {}
};
