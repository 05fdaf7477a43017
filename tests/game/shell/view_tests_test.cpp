// The view tests against a 320 x 200 view at the camera's position.
#include "base/camera.h"
#include "base/globals.h"
#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::ShellTest;

class ViewTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    camera.SetPosition(1000.0, 500.0);  // view: x 1000..1320, y 500..700
    g_lpCamera = &camera;
  }
  CCamera camera;
  // Box: x - 5 .. x + 5, y - 10 .. y.
  std::unique_ptr<Sprite> sprite = BoxSprite(10, 10, -5, -10);
};

TEST_F(ViewTest, OnAndOffScreenAreStrictAndATouchingBoxIsNeither) {
  struct Case {
    double x, y;
    int on, off;
  } cases[] = {
      {1100, 600, 1, 0},   // well inside
      {735, 600, 0, 0},    // left edge exactly on the grown border (1000 - 270)
      {736, 600, 1, 0},    // one pixel inside
      {725, 600, 0, 0},    // right edge exactly on the border
      {724, 600, 0, 1},    // wholly outside on the left
      {1585, 600, 0, 0},   // right edge on 1320 + 270
      {1596, 600, 0, 1},   // left edge beyond it
      {1100, 360, 0, 0},   // top edge on 500 - 150
      {1100, 349, 0, 1},   // bottom edge above it
      {1100, 861, 0, 1},   // top edge below 700 + 150
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTheGame::IsOnScreen(sprite.get(), c.x, c.y, 270, 150), c.on) << c.x << "," << c.y;
    EXPECT_EQ(CTheGame::IsOffScreen(sprite.get(), c.x, c.y, 270, 150), c.off) << c.x << "," << c.y;
    EXPECT_EQ(CTheGame::IsOutOfView(sprite.get(), c.x, c.y, 270, 150), c.off);
  }
}

TEST_F(ViewTest, TheBuildBandLiesBetweenTheInnerAndOuterMarginsOfOneSide) {
  struct Case {
    double x, y;
    int always, in;
  } cases[] = {
      {1100, 600, 0, 0},  // in the view
      {1100, 600, 1, 1},  // always
      {980, 600, 0, 1},   // right edge 985 between 730 and 990
      {985, 600, 0, 0},   // right edge 990: on the inner border
      {725, 600, 0, 0},   // right edge 730: on the outer border
      {1340, 600, 0, 1},  // left edge 1335 between 1330 and 1590
      {1100, 480, 0, 1},  // bottom 480 between 350 and 490
      {1100, 725, 0, 1},  // top 715 between 710 and 850
      {1100, 900, 0, 0},  // top 890 beyond the outer margin
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTheGame::IsInBuildBand(sprite.get(), c.x, c.y, c.always, 270, 150, 10, 10), c.in)
        << c.x << "," << c.y;
}

}  // namespace
