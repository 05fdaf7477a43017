/*
 * Keeps a motionless rope present in the platform map and on screen. Init enters it in the run
 * list, Run repeats the map entry and the drawing each tick, and ReturnToLevel hands its record
 * back.
 */
#include "mechanisms/rope.h"

#include <vidrane/cmanager.h>
#include <vidrane/sprite.h>

#include "base/record_return.h"

CRope::CRope(Level* level) {
  lpLevel = level;
  vx = vy = 0.0;
  MyShadowSize = 30;
  nShadowPhase = 0;
  nKindFlags = kKindRope;
}

// The sprite belongs to the level, so it is let go and not deleted.
CRope::~CRope() { m_lpSprite = nullptr; }

void CRope::Init(int number, double px, double py, int displayPriority, Sprite* sprite, int frame) {
  idWLevelu = number;
  x = px;
  y = py;
  nDisplayPriority = displayPriority;
  m_lpSprite = sprite;
  nFrame = frame;
  WpiszSieDoRun(kRunPriority, static_cast<int>(x), static_cast<int>(y), sprite, Frame(), this, 0);
}

// A missing sprite or one without phases counts as one frame, which avoids a modulo by zero. Frame
// 7 of a four-phase sprite shows frame 3.
int CRope::Frame() const {
  const int frames = (m_lpSprite && m_lpSprite->phases > 0) ? m_lpSprite->phases : 1;
  return nFrame % frames;
}

int CRope::Run(Cmanager* platforms, Cmanager*) {
  if (!m_lpSprite) return 0;
  const int frame = Frame();
  if (platforms) platforms->write(static_cast<int>(x), static_cast<int>(y), *m_lpSprite, frame, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, static_cast<int>(x), static_cast<int>(y), m_lpSprite, frame, 0);
  return IsOffScreen(m_lpSprite, x, y, kParkMarginX, kParkMarginY) ? kRunParked : 0;
}

void CRope::ReturnToLevel() {
  GiveRecordBack(*this, "CRope::ReturnToLevel: mam odlozyc na level, a idWLevelu jest rowne zero");
}
