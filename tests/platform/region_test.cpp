// Polygon regions: which pixels lie inside under each fill mode.
#include <gtest/gtest.h>

#include <climits>

#include "platform/region.h"

namespace {

TEST(Region, EdgesOnTheLeftAndTopBelongToTheRegion) {
  const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  CRgn rgn;
  ASSERT_EQ(rgn.CreatePolygonRgn(square, 4, win::ALTERNATE), 1);
  struct Case {
    int x, y;
    bool in;
  } cases[] = {{0, 0, true},   {9, 9, true},   {5, 0, true},    {0, 5, true},   {10, 5, false},
               {5, 10, false}, {-1, 5, false}, {5, -1, false}, {10, 10, false}};
  // The square spans 0 to 10 but holds pixels 0 to 9 each way, so squares side by side would share
  // no pixel.
  for (const Case& c : cases) EXPECT_EQ(rgn.PtInRegion(c.x, c.y), c.in ? 1 : 0) << c.x << "," << c.y;
  EXPECT_EQ(rgn.PtInRegion(POINT{3, 4}), 1);
}

TEST(Region, FillModesDifferWhereTheOutlineCrossesItself) {
  // A five-pointed star drawn in one stroke: its centre is wound twice.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  CRgn alternate, winding;
  ASSERT_EQ(alternate.CreatePolygonRgn(star, 5, win::ALTERNATE), 1);
  ASSERT_EQ(winding.CreatePolygonRgn(star, 5, win::WINDING), 1);
  // A ray from the centre crosses the outline an even number of times, so ALTERNATE leaves it out,
  // while its winding count of two is not zero and WINDING takes it in.
  EXPECT_FALSE(alternate.PtInRegion(50, 50));
  EXPECT_TRUE(winding.PtInRegion(50, 50));
  EXPECT_TRUE(alternate.PtInRegion(50, 10));  // a tip is inside either way
  EXPECT_TRUE(winding.PtInRegion(50, 10));
  EXPECT_FALSE(winding.PtInRegion(5, 80));
}

TEST(Region, BadArgumentsMakeNoRegion) {
  const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}};
  CRgn rgn;
  EXPECT_EQ(rgn.CreatePolygonRgn(nullptr, 3, win::ALTERNATE), 0);
  EXPECT_EQ(rgn.CreatePolygonRgn(pts, 2, win::ALTERNATE), 0);
  // Three points are enough here, but 7 is neither fill mode.
  EXPECT_EQ(rgn.CreatePolygonRgn(pts, 3, 7), 0);
  EXPECT_FALSE(rgn.IsCreated());
  EXPECT_FALSE(rgn.PtInRegion(9, 1));
  EXPECT_EQ(rgn.DeleteObject(), 0);

  // A new polygon replaces the old one.
  ASSERT_EQ(rgn.CreatePolygonRgn(pts, 3, win::ALTERNATE), 1);
  // The triangle covers the pixels where x exceeds y, here 9 against 1.
  EXPECT_TRUE(rgn.PtInRegion(9, 1));
  const POINT far[] = {{100, 100}, {110, 100}, {110, 110}};
  ASSERT_EQ(rgn.CreatePolygonRgn(far, 3, win::ALTERNATE), 1);
  EXPECT_FALSE(rgn.PtInRegion(9, 1));
  EXPECT_TRUE(rgn.PtInRegion(109, 101));
  EXPECT_EQ(rgn.DeleteObject(), 1);
  EXPECT_FALSE(rgn.IsCreated());
}

TEST(Region, CoordinatesAtTheEndsOfTheRangeDoNotOverflow) {
  const POINT huge[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}};
  CRgn rgn;
  ASSERT_EQ(rgn.CreatePolygonRgn(huge, 3, win::WINDING), 1);
  // Inside this triangle too x exceeds y, so 0 against -5 is in and 0 against 5 is out. Its
  // upright sides are 4294967295 long, which a 32-bit int cannot hold, so differences need a wider
  // type.
  EXPECT_TRUE(rgn.PtInRegion(0, -5));
  EXPECT_FALSE(rgn.PtInRegion(0, 5));
  // INT_MAX itself lies on the right edge and is outside, so this is the last column.
  EXPECT_TRUE(rgn.PtInRegion(INT_MAX - 1, INT_MIN));
}

}  // namespace
