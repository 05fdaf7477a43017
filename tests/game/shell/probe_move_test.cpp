// The swept probe through a collision map.
#include <limits>

#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::Map;
using shelltest::ShellTest;

class ProbeMoveTest : public ShellTest {
 protected:
  // A block of owner `owner` with its top-left corner at (x, y).
  void Block(CTheGame& owner, int x, int y, int width, int height) {
    sprites.push_back(BoxSprite(width, height));
    map.map.write(x, y, *sprites.back(), 0, 0, &owner, 0);
  }
  Map map;
  std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(ProbeMoveTest, AFallOntoAShelfStopsAtItsFirstRow) {
  CTheGame shelf;
  shelf.nKindFlags = kKindCameraStop;
  Block(shelf, 50, 106, 100, 4);  // 6 pixels below the start
  const double x = 100.0, y = 100.0;
  double dx = 0.0, dy = -10.0;
  EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, &map.map, 0, 1.0), &shelf);
  EXPECT_EQ(dy, -6.0);
  EXPECT_EQ(dx, 0.0);
  EXPECT_EQ(x, 100.0);
}

TEST_F(ProbeMoveTest, OwnersSharingABitWithThePassMaskLetTheProbeThrough) {
  CTheGame rope, shelf;
  rope.nKindFlags = kKindRope;
  shelf.nKindFlags = kKindShelf1;
  Block(rope, 95, 103, 10, 2);
  Block(shelf, 95, 108, 10, 2);
  const double x = 100.0, y = 100.0;
  double dx = 0.0, dy = -10.0;
  EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, &map.map, kKindRope | kKindRopeSegment, 1.0), &shelf);
  EXPECT_EQ(dy, -8.0);
  dy = -10.0;
  EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, &map.map, 0, 1.0), &rope);
  EXPECT_EQ(dy, -3.0);
}

TEST_F(ProbeMoveTest, AFreeMoveKeepsTheRequestAndAStartInsideAnOwnerStopsAtOnce) {
  CTheGame wall;
  Block(wall, 200, 50, 20, 20);
  const double x = 100.0, y = 100.0;
  double dx = 7.0, dy = 3.0;
  EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, &map.map, 0, 1.0), nullptr);
  EXPECT_EQ(dx, 7.0);
  EXPECT_EQ(dy, 3.0);

  const double inX = 210.0, inY = 60.0;
  dx = 3.0;
  dy = -30.0;
  EXPECT_EQ(CTheGame::ProbeMove(&inX, &inY, &dx, &dy, &map.map, 0, 4.0), &wall);
  EXPECT_EQ(dx, 0.0);
  EXPECT_EQ(dy, 0.0);
}

TEST_F(ProbeMoveTest, ALongMoveInCoarseStepsFindsTheFirstBlockedRow) {
  // Moving 4 right and 20 down with step 4: the coarse walk passes the floor's first row, backs
  // off one step and finds that row pixel by pixel, as a unit walk would.
  for (int depth = 4; depth <= 13; ++depth) {
    Map fresh;
    CTheGame floor;
    auto sprite = BoxSprite(200, 30);
    fresh.map.write(0, 100 + depth, *sprite, 0, 0, &floor, 0);
    const double x = 100.0, y = 100.0;
    double dx = 4.0, dy = -20.0;
    EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, &fresh.map, 0, 4.0), &floor) << depth;
    EXPECT_EQ(dy, -depth) << depth;
  }
}

TEST_F(ProbeMoveTest, WithoutAMapNothingIsMet) {
  const double x = 0.0, y = 0.0;
  double dx = 5.0, dy = 5.0;
  EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, nullptr, 0, 1.0), nullptr);
  EXPECT_EQ(dx, 5.0);
}

// A request no tick asks for (a speed gone wild) ends all the same: a wall in its way is met,
// and a free one is cut to the probe's reach; a request that is no number moves nothing.
TEST_F(ProbeMoveTest, AWildRequestEndsAtTheWallOrTheProbesReach) {
  CTheGame wall;
  Block(wall, 300, 0, 20, 200);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double dx, dy;
    CTheGame* met;
    double wantDx, wantDy;
  } cases[] = {
      {1e308, 0.0, &wall, 200.0, 0.0},       // right into the wall
      {inf, 0.0, &wall, 200.0, 0.0},
      {-1e308, 0.0, nullptr, -8192.0, 0.0},  // left, nothing in the way
      {-2147483649.0, 1e300, nullptr, -8192.0, 8192.0},
      {nan, nan, nullptr, 0.0, 0.0},
      {0.0, -inf, nullptr, 0.0, -8192.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    const double x = 100.0, y = 100.0;
    double dx = c.dx, dy = c.dy;
    EXPECT_EQ(CTheGame::ProbeMove(&x, &y, &dx, &dy, &map.map, 0, 4.0), c.met);
    EXPECT_EQ(dx, c.wantDx);
    EXPECT_EQ(dy, c.wantDy);
  }
}

}  // namespace
