// The cure's contact with the ground and the walls: it lands and bounces, rides what it
// stands on, stops at walls and sinks a little into animated shelves.
#include <cmath>

#include "objects/teleport.h"
#include "base/terrain_moves.h"
#include "vidrane/cmanager.h"

namespace {

constexpr int kFloorPass = 0xc;  // ropes and camera stops do not hold it
constexpr int kWallPass = 0x4c;  // nor water, against its sides

bool HoldsTeleport(const CTheGame* owner) { return owner && !(owner->GetFlags() & (kKindRope | kKindCameraStop)); }

CTheGame* PointOwner(Cmanager* cm, double px, double py) {
  auto* owner = cm ? static_cast<CTheGame*>(cm->check(Pixel(px), Pixel(py))) : nullptr;
  return HoldsTeleport(owner) ? owner : nullptr;
}

}  // namespace

void CTeleport::Move(Cmanager* platforms) {
  if (m_lpBelow) MoveBy(m_lpBelow->GetVX(), m_lpBelow->GetVY());
  double dxLeft = m_dVX, dyLeft = m_dVY, dxRight = m_dVX, dyRight = m_dVY;
  double px = x - 3.0, py = y - 2.0;
  CTheGame* footLeft = ProbeMove(&px, &py, &dxLeft, &dyLeft, platforms, kFloorPass, 1.0);
  px = x + 3.0;
  CTheGame* footRight = ProbeMove(&px, &py, &dxRight, &dyRight, platforms, kFloorPass, 1.0);
  // What the probes left of the movement: the right-hand one's when it hit.
  double dx = m_dVX, dy = m_dVY;
  if (footRight) {
    dx = dxRight;
    dy = dyRight;
  } else if (footLeft) {
    dx = dxLeft;
    dy = dyLeft;
  }
  CTheGame* point = PointOwner(platforms, x, y - 4.0);
  m_lpBelow = nullptr;
  int belowKind = 0;
  if (footLeft || footRight) {
    if (std::fabs(m_dVX) >= 0.25)
      m_dVX *= m_dFriction;
    else
      m_dVX = 0.0;
    if (m_dVY < 0.0) {
      m_dLanding = -0.5 * m_dVY;
      if (m_dLanding < 1.1 * m_dGravity) m_dLanding = 0.0;
      m_dVY = dy;
    }
    if (point && m_dVY <= 0.0)
      LiftOutOfGround(platforms, x, &y, 4.0, 64, HoldsTeleport);
    m_lpBelow = footRight ? footRight : footLeft;
    belowKind = m_lpBelow->GetFlags();
  }
  double wdxLeft = dx, wdyLeft = dy, wdxRight = dx, wdyRight = dy;
  px = x - 3.0;
  py = y - 15.0;
  CTheGame* wallLeft = ProbeMove(&px, &py, &wdxLeft, &wdyLeft, platforms, kWallPass, 1.0);
  px = x + 3.0;
  CTheGame* wallRight = ProbeMove(&px, &py, &wdxRight, &wdyRight, platforms, kWallPass, 1.0);
  // At a wall the cure stops: it keeps no speed that would carry it into the wall.
  if (wallRight) {
    m_nFacing = 1;
    x += wdxRight;
    m_dVX = 0.0;
  } else if (wallLeft) {
    m_nFacing = 0;
    x += wdxLeft;
    m_dVX = 0.0;
  }
  if (belowKind & kKindAnimatedShelf) {
    y += 0.3;
    m_dVX *= 0.75;
  }
  RestOn(m_lpBelow, belowKind, &x, &y);
}
