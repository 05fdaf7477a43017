/*
 * Shelf owners stand still: they carry kind bits and, when given a sprite, enter it for display.
 */
#include "base/shelf_owners.h"

CShelfOwner::CShelfOwner(int kind) {
  vx = vy = 0.0;
  nKindFlags = kind;
}

CShelfOwner::~CShelfOwner() { m_lpSprite = nullptr; }

int CShelfOwner::Run(Cmanager*, Cmanager*) {
  if (m_lpSprite)
    WpiszSieDoDisplay(1, static_cast<int>(x), static_cast<int>(y), m_lpSprite, m_nFrame, 0);
  // 0 makes RunPass keep the entry's priority and stored position.
  return 0;
}

void CShelfKind2::Init(double px, double py, Sprite* sprite, int frame) {
  x = px;
  y = py;
  vx = vy = 0.0;
  nKindFlags = kKindShelfSolid;
  m_lpSprite = sprite;
  m_nFrame = frame;
}
