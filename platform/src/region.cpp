#include "platform/region.h"

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  DeleteObject();
  if (!points || count < 3 || (fillMode != win::ALTERNATE && fillMode != win::WINDING)) return 0;
  m_points.assign(points, points + count);
  m_nFillMode = fillMode;
  m_fCreated = true;
  return 1;
}

BOOL CRgn::DeleteObject() {
  const bool had = m_fCreated;
  m_points.clear();
  m_nFillMode = 0;
  m_fCreated = false;
  return had ? 1 : 0;
}

// A ray from the pixel towards +x, counting the edges it crosses. An edge counts
// when it spans the pixel row half-open (one end above or on it, the other below)
// and the pixel lies strictly left of the crossing, which keeps left and top
// edges in and right and bottom edges out. Products of coordinate differences
// need 66 bits, hence the wide type.
BOOL CRgn::PtInRegion(int x, int y) const {
  if (!m_fCreated) return 0;
  using Wide = __int128;
  int nCrossings = 0;
  int nWinding = 0;
  const std::size_t n = m_points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const POINT& a = m_points[i];
    const POINT& b = m_points[(i + 1) % n];
    if ((a.y > y) == (b.y > y)) continue;
    const Wide dy = Wide{b.y} - a.y;
    const Wide lhs = (Wide{x} - a.x) * dy;
    const Wide rhs = (Wide{y} - a.y) * (Wide{b.x} - a.x);
    const bool left = dy > 0 ? lhs < rhs : lhs > rhs;
    if (!left) continue;
    ++nCrossings;
    nWinding += dy > 0 ? 1 : -1;
  }
  return m_nFillMode == win::WINDING ? nWinding != 0 : (nCrossings & 1) != 0;
}
