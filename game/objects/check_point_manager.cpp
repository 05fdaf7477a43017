/*
 * Places checkpoints from level records and owns the sprites and sound they share. Init has to
 * load these before builder hands them to a post, which keeps only pointers to them.
 */
#include "objects/check_point_manager.h"

CCheckPointManager::CCheckPointManager(Level* level)
    : CPlacedManager(level, "CheckPoint", "CheckPoint", {"checkpoint*"}) {}

CCheckPointManager::~CCheckPointManager() {
  for (Sprite*& sprite : m_apSprites) {
    delete sprite;
    sprite = nullptr;
  }
}

void CCheckPointManager::Init() {
  CObjectManager::Init();
  // The order must match the sprite indexes used by CCheckPoint::SetSprite: down, rising, up.
  const char* const keys[3] = {"sprCheckPointDown", "sprCheckPointGoUp", "sprCheckPointUp"};
  for (int i = 0; i < 3; ++i)
    if (!m_apSprites[i]) m_apSprites[i] = CTheGame::LoadSprite(keys[i]);
  m_gameSounds.Load("CheckPointSndReach", "SndCheckPointReach");
}

void CCheckPointManager::builder() {
  CCheckPoint* post = BeginPlacement(nullptr);
  if (!post) return;
  post->Init(Buildable::bo_num, Buildable::bo->x, Buildable::bo->y, TakeDisplayPriority(4500), m_apSprites,
             &m_gameSounds);
  EndPlacement();
}
