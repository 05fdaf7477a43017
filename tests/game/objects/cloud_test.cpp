// Clouds: built once per level into their plane, drifting left, wrapping 800 pixels to
// the right at a random height of their plane, moved along with a camera jump, and a
// plane's list that holds 50.
#include <gtest/gtest.h>

#include "../level_play.h"
#include "../record_builder.h"
#include "base/game_random.h"
#include "base/object_manager.h"
#include "objects/cloud_manager.h"
#include "shell/frame_draw.h"

namespace {

CCloudManager& Clouds() { return *g_lpCloudManager; }

TEST(Cloud, EachRecordIsBuiltOnceIntoItsPlaneAndDriftsLeftByItsSpeed) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  ASSERT_EQ(Clouds().Count(0), 4);  // the background plane "1"
  EXPECT_EQ(Clouds().PlaneMinY(0), 130);
  EXPECT_EQ(Clouds().PlaneMaxY(0), 180);
  for (int n : level_play::RecordsOf("Cloud")) {
    if (g_lpLevel->objects[n].x == 1600) continue;  // not in the build band yet
    EXPECT_FALSE(g_lpLevel->objects[n].is_active()) << n;
    EXPECT_FALSE(CTheGame::tabLevelObjects[n - 1].is_active()) << n;  // a restart leaves it out
  }
  CCloud* slow = Clouds().Cloud(0, 0);
  CCloud* fast = Clouds().Cloud(0, 2);
  ASSERT_NE(fast, nullptr);
  const double slowX = slow->x, fastX = fast->x;
  game.Run(10);
  EXPECT_DOUBLE_EQ(slow->x, slowX - 10.0);
  EXPECT_DOUBLE_EQ(fast->x, fastX - 20.0);
  EXPECT_EQ(Clouds().Count(0), 4);  // never built twice
  level_play::MoveHero(game, 1500, 440, 200);
  EXPECT_EQ(Clouds().Count(1), 1);  // the objects' plane "2"
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cloud, WrapsEightHundredToTheRightAtARandomHeightOfItsPlane) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  CCloud* cloud = Clouds().Cloud(0, 0);  // speed 1
  cloud->x = 0.5;
  CTheGame::SetSeed(77);
  const int expectedY = 130 + GameRandom() % 50;
  CTheGame::SetSeed(77);
  Clouds().Run(nullptr, nullptr);
  EXPECT_DOUBLE_EQ(cloud->x, 799.5);
  EXPECT_EQ(cloud->y, expectedY);
  // A plane whose clouds all lie at one height keeps it.
  level_play::MoveHero(game, 1500, 440, 200);
  CCloud* alone = Clouds().Cloud(1, 0);
  ASSERT_NE(alone, nullptr);
  alone->x = -1.0;
  Clouds().Run(nullptr, nullptr);
  EXPECT_DOUBLE_EQ(alone->x, -1.0 - 3.0 + 800.0);
  EXPECT_EQ(alone->y, 320.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cloud, ATickAfterAnchoringOnlyFollowsTheCameraJumpScaledByThePlane) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  CCloud* cloud = Clouds().Cloud(0, 0);
  const double x = cloud->x;
  g_dCameraX = -100.0;
  Clouds().AnchorToCamera();
  g_dCameraX = -500.0;  // the view jumps 400 to the right
  Clouds().Run(nullptr, nullptr);
  EXPECT_DOUBLE_EQ(cloud->x, x + 200.0);  // plane "1" scrolls at 0.5; no drift this tick
  EXPECT_EQ(game.Close(), 0);
}

TEST(Cloud, APlaneHoldsFiftyCloudsAndAFurtherOneIsReportedAndLeftOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POMI01"));
  game.Run(1);
  Lobject r = record_builder::CopyOf("Cloud");
  m_current_plane = 5;  // a record of no plane belongs to the plane being drawn
  for (int i = 0; i < 52; ++i) {
    r.type |= Lobject::type_active;
    r.y = 100 + i;
    record_builder::Build(Clouds(), r, 0);
    EXPECT_FALSE(r.is_active());
  }
  EXPECT_EQ(Clouds().Count(5), 50);
  EXPECT_EQ(Clouds().PlaneMaxY(5), 149);
  EXPECT_EQ(CObjectManager::FaultCount("CCloudManager::builder - za duzo chmur na levelu na planie: 5!!!"), 2);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
