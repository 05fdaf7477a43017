#include "mechanisms/rope.h"

#include <vidrane/cmanager.h>
#include <vidrane/level.h>
#include <vidrane/sprite.h>

#include "korvel_Diag.h"

CRope::CRope() {
  vx = vy = 0.0;
  MyShadowSize = 30;
  nShadowPhase = 0;
  nKindFlags = kKindRope;
}

CRope::~CRope() { m_lpSprite = nullptr; }

void CRope::Init(int number, double px, double py, int displayPriority, Sprite* sprite, int frame) {
  idWLevelu = number;
  x = px;
  y = py;
  nDisplayPriority = displayPriority;
  m_lpSprite = sprite;
  nFrame = frame;
  const int frames = (sprite && sprite->phases > 0) ? sprite->phases : 1;
  WpiszSieDoRun(2, static_cast<int>(x), static_cast<int>(y), sprite, nFrame % frames, this, 0);
}

int CRope::Run(Cmanager* platforms, Cmanager*) {
  if (!m_lpSprite) return 0;
  const int frame = nFrame % (m_lpSprite->phases > 0 ? m_lpSprite->phases : 1);
  if (platforms) platforms->write(static_cast<int>(x), static_cast<int>(y), *m_lpSprite, frame, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, static_cast<int>(x), static_cast<int>(y), m_lpSprite, frame, 0);
  return IsOffScreen(m_lpSprite, x, y, kParkMarginX, kParkMarginY) ? kRunParked : 0;
}

void CRope::ReturnToLevel() {
  qelCHECK_TEXT(idWLevelu > 0, "idWLevelu>0",
                "CRope::ReturnToLevel: mam odlozyc na level, a idWLevelu jest rowne zero", qelMsgAssertionFailed);
  if (idWLevelu <= 0 || !lpLevel) return;
  (*lpLevel)[idWLevelu].type |= Lobject::type_active;
  lpLevel->update(idWLevelu);
}
