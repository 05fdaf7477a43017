// The camera's follow box, aim, camera stops, target and hold, and the watcher-stop manager.
#include "base/camera.h"

#include "base/globals.h"
#include "hero/kezo.h"
#include "objects/watcher_stop_manager.h"
#include "shell_test_support.h"

namespace {

using shelltest::BoxSprite;
using shelltest::Map;
using shelltest::ShellTest;

// Runs a real camera against a bare hero and an empty platform map, with no level loaded. SetUp
// points the game's globals at the fixture's own objects, so a test changes what the camera sees
// by writing to hero or map. Each Step then does one tick of camera work, Follow before Scroll,
// and the tests read the camera's fields or the two scroll outputs.
class CameraTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    camera.Reset(0.0, 0.0);
    g_lpCamera = &camera;
    g_lpKezo = &hero;
    g_lpPlatformMap = &map.map;
  }
  // One game step's camera work with the hero at (x, y).
  void Step(double x, double y, int facingLeft = 0) {
    hero.dX = x;
    hero.dY = y;
    camera.Follow(x, y, facingLeft, hero.fHit, hero.CameraFacts());
    camera.Scroll(&outX, &outY, hero.CameraFacts());
  }
  CCamera camera;
  CKezo hero;
  Map map;
  // Start at a value no scroll in these tests yields, so a test can tell that Scroll left them
  // unwritten.
  double outX = 123.0, outY = 123.0;
};

TEST_F(CameraTest, AStillHeroFacingRightKeepsTheAimAtTheBoxsLeft) {
  for (int tick = 0; tick < 30; ++tick) Step(150.0, 120.0);
  EXPECT_EQ(camera.m_dAimX, 110.0);
  EXPECT_EQ(camera.m_nFacing, 0);
}

TEST_F(CameraTest, ATurnSlowsTheAimAndIsAdoptedWhenTheTurnCountdownRunsOut) {
  for (int tick = 1; tick <= 15; ++tick) {
    Step(150.0, 120.0, 1);
    EXPECT_EQ(camera.m_nFacing, 0) << tick;
    EXPECT_NEAR(camera.m_dAimSpeedX, 6.0 - 0.02 * tick, 1e-9);
    EXPECT_EQ(camera.m_dAimX, 110.0);
  }
  // The 16th tick adopts the new facing and moves the aim in the same step, by the slowed speed:
  // 6.0 - 0.32 = 5.68, so from 110 to 115.68.
  Step(150.0, 120.0, 1);
  EXPECT_EQ(camera.m_nFacing, 1);
  const double speed = 6.0 - 0.02 * 16;
  EXPECT_NEAR(camera.m_dAimX, 110.0 + speed, 1e-9);
  for (int tick = 0; tick < 40; ++tick) Step(150.0, 120.0, 1);
  EXPECT_GE(camera.m_dAimX, 210.0);
  // The aim stops on the first step that reaches 210, so it may overshoot by less than one full
  // step of 6.
  EXPECT_LT(camera.m_dAimX, 210.0 + 6.0);
}

TEST_F(CameraTest, APointRightOfTheBoxPullsTheViewByTheClampedPushAndStep) {
  struct Case {
    double heroVx, expectedMove;
  } cases[] = {{2.0, 12.0}, {0.0, 10.0}};  // push 6 walking, 4 standing; step clamped to 6
  for (const Case& c : cases) {
    camera.Reset(0.0, 0.0);
    camera.SetPosition(1000.0, 0.0);
    hero.vx = c.heroVx;
    Step(1000.0 + 240.0, 120.0);  // 30 pixels right of the box
    // The offset is the negated view position, hence the minus sign: push 6 plus step 6 gives 12,
    // push 4 plus step 6 gives 10.
    EXPECT_DOUBLE_EQ(-camera.GetOffsetX() - 1000.0, c.expectedMove) << c.heroVx;
    EXPECT_DOUBLE_EQ(outX, camera.GetOffsetX());
  }
}

TEST_F(CameraTest, TheViewNeverShowsLeftOfOrAboveTheLevel) {
  for (int tick = 0; tick < 20; ++tick) {
    Step(10.0, 5.0);
    EXPECT_LE(camera.GetOffsetX(), 0.0);
    EXPECT_LE(camera.GetOffsetY(), 0.0);
    EXPECT_LE(outX, 0.0);
    EXPECT_LE(outY, 0.0);
  }
}

TEST_F(CameraTest, ACameraStopShelfJustBelowTheViewKeepsAFallingHeroFromPullingItDown) {
  // The pass without the shelf is the control: it proves that this fall does pull the view down
  // when nothing stops it.
  for (bool shelf : {false, true}) {
    Map fresh;
    g_lpPlatformMap = &fresh.map;
    CTheGame stop;
    stop.nKindFlags = kKindCameraStop;
    auto sprite = BoxSprite(400, 5);
    if (shelf) fresh.map.write(0, 205, *sprite, 0, 0, &stop, 0);  // 5 pixels below the view
    camera.Reset(0.0, 0.0);
    hero.vy = -5.0;
    for (int tick = 0; tick < 10; ++tick) Step(150.0, 150.0 + 5.0 * tick);
    if (shelf) {
      EXPECT_EQ(camera.GetOffsetY(), 0.0);
    } else {
      EXPECT_LT(camera.GetOffsetY(), -5.0);
    }
  }
}

TEST_F(CameraTest, AHitHeroPushesTheViewWithoutEasingAndTheOutputStays) {
  camera.SetPosition(1000.0, 0.0);
  hero.fHit = 1;
  Step(1000.0 + 240.0, 120.0);
  // 1000 plus the push of 4; the eased step of up to 6 is left out.
  EXPECT_DOUBLE_EQ(camera.GetOffsetX(), -1004.0);  // the push of a standing hero alone
  EXPECT_EQ(outX, 123.0);
  EXPECT_EQ(outY, 123.0);
}

TEST_F(CameraTest, AHoldLastsSeventeenTicksAndDoesNotRestartWhileItRuns) {
  camera.Hold();
  for (int tick = 1; tick <= 16; ++tick) {
    Step(150.0, 120.0);
    // Had this restarted the count, the camera would still be holding at tick 17.
    if (tick == 8) camera.Hold();
    EXPECT_TRUE(camera.IsHolding()) << tick;
  }
  Step(150.0, 120.0);
  EXPECT_FALSE(camera.IsHolding());
}

TEST_F(CameraTest, ATargetIsFollowedHalfwayAndAJumpSwitchesItOff) {
  camera.SetTarget(400.0, 100.0);
  Step(200.0, 140.0, 1);
  // Halfway between hero and target: (200 + 400) / 2 = 300, and (140 + 100) / 2 = 120 down.
  EXPECT_EQ(camera.m_dFollowX, 300.0);
  EXPECT_EQ(camera.m_dFollowY, 120.0);
  EXPECT_LE(std::abs(camera.m_dStepX), 2.0);
  EXPECT_LE(std::abs(camera.m_dStepY), 3.0);
  camera.JumpTo(50.0, 60.0);
  EXPECT_EQ(camera.m_fTarget, 0);
  EXPECT_EQ(camera.ViewLeft(), 50.0);
  EXPECT_EQ(camera.ViewTop(), 60.0);
}

TEST_F(CameraTest, AWatcherStopAimsTheCameraOnlyWithinRangeOfTheHero) {
  CWatcherStopManager manager(nullptr);
  hero.dX = 100.0;
  hero.dY = 50.0;
  Lobject record{};
  record.y = 50;
  Buildable::bo = &record;
  record.x = 100 + 259;
  manager.builder();
  EXPECT_EQ(camera.m_fTarget, 1);
  EXPECT_EQ(camera.m_dTargetX, 359.0);
  // One pixel farther, 260 instead of 259, is out of range, and the call also clears the target
  // set by the one before.
  record.x = 100 + 260;
  manager.builder();
  EXPECT_EQ(camera.m_fTarget, 0);
  // The record is local to this test, so the shared pointer must not outlive it.
  Buildable::bo = nullptr;
}

}  // namespace
