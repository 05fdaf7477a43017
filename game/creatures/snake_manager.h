// CSnakeManager: the manager of the snakes ("Snake" records, registered as "Snake*").
#pragma once
#include "base/placed_manager.h"
#include "creatures/snake.h"

class CSnakeManager : public CPlacedManager<CSnake> {
 public:
  explicit CSnakeManager(Level* level);
  void builder() override;

 protected:
  void LoadShared() override;
};
