// A region in the class library's shape, made from one polygon: enough to ask
// whether a pixel lies inside it. Nothing is drawn.
#pragma once
#include "platform/api.h"
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

namespace win PLATFORM_API {
// Polygon fill modes: even-odd crossings, or a non-zero winding number.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
}  // namespace win

class PLATFORM_API CRgn {
 public:
  CRgn() = default;
  CRgn(const CRgn&) = delete;
  CRgn& operator=(const CRgn&) = delete;

  // Makes the region from count points (at least 3) and a fill mode, replacing
  // any region held before. 0 (and no region) for bad arguments.
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
  // Drops the region; 0 when there was none.
  BOOL DeleteObject();
  bool IsCreated() const { return m_fCreated; }

  // Whether the pixel lies inside. As with rectangles, the left and top edges
  // belong to the region and the right and bottom edges do not.
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }

 private:
  std::vector<POINT> m_points;
  int m_nFillMode = 0;
  bool m_fCreated = false;
};
