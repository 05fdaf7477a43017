// CSnakeManager: the manager of the snakes ("Snake" records, registered as "Snake*").
#pragma once
#include "creatures/creature_manager.h"
#include "creatures/snake.h"

class CSnakeManager : public CCreatureManager<CSnake> {
 public:
  explicit CSnakeManager(Level* level);

 protected:
  void LoadShared() override;
};
