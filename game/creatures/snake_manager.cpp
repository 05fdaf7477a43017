#include "creatures/snake_manager.h"

#include "base/globals.h"
#include "hero/kezo.h"

namespace {
constexpr const char* kSnakeSpriteKeys[CGroundCreature::kSprites] = {
    "sprSnakeUpLeft",      "sprSnakeUpRight",      "sprSnakeDownLeft",  "sprSnakeDownRight",
    "sprSnakeDieUpLeft",   "sprSnakeDieUpRight",   "sprSnakeDieDownLeft", "sprSnakeDieDownRight",
    "sprSnakeStunLeft",    "sprSnakeStunRight"};
}  // namespace

CSnakeManager::CSnakeManager(Level* level) : CPlacedManager(level, "SnakeManager", "Snake", {"Snake*"}) {}

void CSnakeManager::LoadShared() {
  for (const char* key : kSnakeSpriteKeys) AddSprite(key);
  m_sounds.Load("SnakeSndJump", "SndSnakeJump");
  m_sounds.Load("SnakeSndKilled", "SndSnakeDie");
  m_sounds.Load("SnakeSndStun", "SndSnakeStun");
  m_sounds.Load("SnakeSndGround", "SndSnakeGround");
}

void CSnakeManager::builder() {
  if (!Buildable::bo || SpriteCount() < CGroundCreature::kSprites) return;
  const bool heroRight = g_lpKezo && Buildable::bo->x < g_lpKezo->dX;
  CSnake* snake = BeginPlacement(SpriteAt(heroRight ? 1 : 0));
  if (!snake) return;
  Sprite* sprites[CGroundCreature::kSprites];
  for (int i = 0; i < CGroundCreature::kSprites; ++i) sprites[i] = SpriteAt(i);
  snake->Init(Buildable::bo_num, Buildable::bo->x, Buildable::bo->y, (Buildable::bo->param >> 8) & 0xf, 10.0,
              TakeDisplayPriority(CSnake::kBand), sprites, &m_sounds);
  EndPlacement();
}
