// The camera: keeps the followed point in a box on the screen, eases the view toward an aim
// that drifts to the side the hero faces away from, looks down while the hero falls, glides
// or crouches, stops at camera-stop shelves and can be aimed at a point of interest.
#include "base/camera.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "vidrane/video.h"

namespace {

constexpr double kViewWidth = 320.0;
constexpr double kViewHeight = 200.0;
constexpr double kTurnEase = 0.02;
constexpr double kStopProbe = 10.0;
constexpr double kStopProbeSpacing = 32.0;

double Clamp(double v, double limit) { return std::clamp(v, -limit, limit); }

// A camera-stop shelf within a few pixels beyond a view edge, probed at 11 points along it.
bool StopBeyond(double left, double edgeY, double dy) {
  for (double i = 0.0; i <= kViewWidth; i += kStopProbeSpacing) {
    const double px = left + i;
    double dx = 0.0, ddy = dy;
    CTheGame* owner = CTheGame::ProbeMove(&px, &edgeY, &dx, &ddy, g_lpPlatformMap, 0, 1.0);
    if (owner && (owner->GetFlags() & kKindCameraStop)) return true;
  }
  return false;
}

}  // namespace

CCamera::CCamera() { Reset(0.0, 0.0); }

CCamera::~CCamera() = default;

void CCamera::Reset(double x, double y) {
  m_dOffsetX = std::max(x, 0.0);
  m_dOffsetY = std::max(y, 0.0);
  m_dBoxLeft = 110.0;
  m_dBoxRight = 210.0;
  m_dBoxTop = 80.0;
  m_dBoxBottom = 170.0;
  m_dAimX = 110.0;
  m_dAimY = 80.0;
  m_dDesiredX = m_dDesiredY = 0.0;
  m_dStepX = m_dStepY = 0.0;
  m_dAimSpeedX = 6.0;
  m_dAimSpeedY = 3.0;
  m_dMaxSpeedX = 6.0;
  m_dMaxSpeedY = 3.0;
  m_dFollowX = m_dFollowY = m_dPrevFollowY = 0.0;
  m_dPushX = m_dPushY = 0.0;
  m_dTargetX = m_dTargetY = 0.0;
  m_fTarget = 0;
  m_fLookDown = 0;
  m_fStopAbove = m_fStopBelow = 0;
  m_fHold = m_nHoldCountdown = 0;
  m_nTurnCountdown = kTurnTicks;
  m_nFacing = 0;
}

void CCamera::SetPosition(double x, double y) {
  m_dOffsetX = -x;
  m_dOffsetY = -y;
  ClearTarget();
}

void CCamera::JumpTo(double x, double y) { SetPosition(x, y); }

void CCamera::Hold() {
  if (m_fHold) return;
  m_fHold = 1;
  m_nHoldCountdown = kHoldTicks;
}

void CCamera::SetTarget(double x, double y) {
  m_dTargetX = x;
  m_dTargetY = y;
  m_fTarget = 1;
}

void CCamera::Follow(double x, double y, int facingLeft, int /*ignored*/, const CameraHero& hero) {
  m_dPrevFollowY = m_dFollowY;
  m_dFollowX = x;
  m_dFollowY = y;

  // A turn slows the aim and is adopted only after the turn countdown.
  const int facing = facingLeft ? 1 : 0;
  if (facing != m_nFacing) {
    m_dAimSpeedX = std::max(m_dAimSpeedX - kTurnEase, kTurnEase);
    if (m_nTurnCountdown == 0) {
      m_nFacing = facing;
      m_nTurnCountdown = kTurnTicks;
    }
    --m_nTurnCountdown;
  } else if (m_dAimSpeedX < m_dMaxSpeedX) {
    m_dAimSpeedX = std::min(m_dAimSpeedX + kTurnEase, m_dMaxSpeedX);
  }

  if (m_fTarget) {
    m_nFacing = 0;
    m_dFollowX = (x + m_dTargetX) * 0.5;
    m_dFollowY = (y + m_dTargetY) * 0.5;
  }
  if (m_dAimSpeedY < m_dMaxSpeedY) m_dAimSpeedY = m_dMaxSpeedY;

  if (m_fHold && --m_nHoldCountdown <= 0) m_fHold = 0;

  const double left = ViewLeft();
  const double top = ViewTop();
  if (StopBeyond(left, top + kViewHeight, -kStopProbe)) m_fStopBelow = 1;
  if (StopBeyond(left, top, kStopProbe)) m_fStopAbove = 1;

  m_fLookDown = std::trunc(m_dFollowY - m_dPrevFollowY) > 1.0 || hero.looksDown;

  if (m_nFacing == 0) {
    if (m_dAimX > m_dBoxLeft) m_dAimX -= m_dAimSpeedX;
  } else if (m_dAimX < m_dBoxRight) {
    m_dAimX += m_dAimSpeedX;
  }
  if (m_fLookDown) {
    if (m_dAimY > m_dBoxTop && !m_fStopBelow) m_dAimY -= m_dAimSpeedY;
  } else if (m_dAimY < m_dBoxBottom && !m_fStopAbove) {
    m_dAimY += m_dAimSpeedY;
  }

  m_dDesiredX = m_dAimX + left;
  m_dDesiredY = m_dAimY + top;
}

void CCamera::Scroll(double* outX, double* outY, const CameraHero& hero) {
  const double left = ViewLeft();
  const double top = ViewTop();

  // How far the followed point lies outside the box.
  m_dPushX = 0.0;
  if (m_dFollowX < left + m_dBoxLeft)
    m_dPushX = m_dFollowX - (left + m_dBoxLeft);
  else if (m_dFollowX > left + m_dBoxRight)
    m_dPushX = m_dFollowX - (left + m_dBoxRight);
  m_dPushY = 0.0;
  if (m_dFollowY < top + m_dBoxTop)
    m_dPushY = m_dFollowY - (top + m_dBoxTop);
  else if (m_dFollowY > top + m_dBoxBottom)
    m_dPushY = m_dFollowY - (top + m_dBoxBottom);

  m_dStepX = Clamp((m_dDesiredX - m_dFollowX) / m_dMaxSpeedX, m_fTarget ? 2.0 : 6.0);
  m_dStepY = Clamp((m_dDesiredY - m_dFollowY) / m_dMaxSpeedY, m_fTarget ? 3.0 : 30.0);
  m_dPushY = Clamp(m_dPushY, hero.vy == 0.0 ? 1.0 : 4.0);
  m_dPushX = Clamp(m_dPushX, hero.vx == 0.0 ? 4.0 : 6.0);

  // Stops hold for this tick only.
  if (m_fStopBelow && (m_dStepY < 0.0 || m_fLookDown)) m_dStepY = m_dPushY = 0.0;
  if (m_fStopAbove && (m_dStepY > 0.0 || !m_fLookDown)) m_dStepY = m_dPushY = 0.0;
  m_fStopBelow = m_fStopAbove = 0;

  m_dOffsetY -= m_dPushY;
  m_dOffsetX -= m_dPushX;
  if (hero.free) {
    m_dOffsetX += m_dStepX;
    m_dOffsetY += m_dStepY;
  }
  // The view never shows past the level's right or bottom edge, nor left of or above its
  // origin (which wins in a level smaller than the view).
  if (m_dLevelRight > 0.0) m_dOffsetX = std::max(m_dOffsetX, Video::width - m_dLevelRight);
  if (m_dLevelBottom > 0.0) m_dOffsetY = std::max(m_dOffsetY, Video::height - m_dLevelBottom);
  m_dOffsetX = std::min(m_dOffsetX, 0.0);
  m_dOffsetY = std::min(m_dOffsetY, 0.0);
  if (hero.free) {
    *outX = m_dOffsetX;
    *outY = m_dOffsetY;
  }
}

void CCamera::SetLevelEdges(double right, double bottom) {
  m_dLevelRight = right;
  m_dLevelBottom = bottom;
}
