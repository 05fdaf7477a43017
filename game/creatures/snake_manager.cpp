/*
 * Loads the snake's sprites and sounds into the shared creature manager.
 */
#include "creatures/snake_manager.h"

namespace {
// The order gives the slot numbers, left before right; CSnake::kBandSlot relies on the left-facing
// up sprite being first. The labels below must match those CSnake plays.
constexpr const char* kSnakeSpriteKeys[CSnake::kSlots] = {
    "sprSnakeUpLeft",      "sprSnakeUpRight",      "sprSnakeDownLeft",  "sprSnakeDownRight",
    "sprSnakeDieUpLeft",   "sprSnakeDieUpRight",   "sprSnakeDieDownLeft", "sprSnakeDieDownRight",
    "sprSnakeStunLeft",    "sprSnakeStunRight"};
}  // namespace

CSnakeManager::CSnakeManager(Level* level) : CCreatureManager(level, "SnakeManager", "Snake", {"Snake*"}) {}

void CSnakeManager::LoadShared() {
  for (const char* key : kSnakeSpriteKeys) AddSprite(key);
  m_sounds.Load("SnakeSndJump", "SndSnakeJump");
  m_sounds.Load("SnakeSndKilled", "SndSnakeDie");
  m_sounds.Load("SnakeSndStun", "SndSnakeStun");
  m_sounds.Load("SnakeSndGround", "SndSnakeGround");
}
