// CSnakeManager: the manager of the snakes ("Snake" records, registered as "Snake*").
#pragma once
#include "creatures/snake.h"
#include "objects/placed_manager.h"

class CSnakeManager : public CPlacedManager<CSnake> {
 public:
  explicit CSnakeManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
