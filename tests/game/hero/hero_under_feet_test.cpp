// What the hero stands on in LACH01, walked onto with the keys: the checkpoint rises and
// moves the respawn point to where he stood on it; the open teleport relocates him to its
// marker with its sound, a screen transition and the view jumping after him.
#include <gtest/gtest.h>

#include <cmath>

#include "base/display_requests.h"
#include "hero_scenario.h"
#include "objects/check_point.h"
#include "sound/sound_ruler.h"

using namespace hero_test;

namespace {

constexpr const char* kCheckPointLevel = "LACH01";
constexpr double kPostX = 200.0;      // the checkpoint, its top level with the ground
constexpr double kTeleportX = 300.0;  // the open teleport; its marker lies 600 pixels on

CCheckPoint* FindPost() {
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* post = dynamic_cast<CCheckPoint*>(CTheGame::tabRun[i].lpObject)) return post;
  return nullptr;
}

// Two ids of one variant chain: the hero plays a label's variants at random.
bool SameSound(int a, int b) {
  int firstA = -1, firstB = -2;
  KezoSoundRuler::GetChain(a, &firstA, nullptr, nullptr);
  KezoSoundRuler::GetChain(b, &firstB, nullptr, nullptr);
  return firstA == firstB;
}

TEST(HeroUnderFeet, StandingOnTheCheckpointRaisesItAndMovesTheRespawnPoint) {
  scenario::Game game;
  StartOnGround(game, 64.0, kCheckPointLevel);
  CKezo& h = hero_test::Hero();
  CCheckPoint* post = FindPost();
  ASSERT_NE(post, nullptr);
  const double respawnX = h.dRespawnX;
  EXPECT_LT(respawnX, kPostX - 50.0);
  const int walked = HoldWhile(game, "right", 150, [&] { return !post->Rising() && !post->Reached(); });
  ASSERT_LT(walked, 150) << "the hero walked over the checkpoint without reaching it, to " << h.dX;
  EXPECT_NEAR(h.dX, kPostX, 16.0);
  Hold(game, "", 1);  // the respawn point is taken at the hero's next tick
  EXPECT_NEAR(h.dRespawnX, kPostX, 16.0);
  EXPECT_NEAR(h.dRespawnY, kGroundY, 8.0);
  HoldWhile(game, "", 20, [&] { return !post->Reached(); });
  EXPECT_EQ(post->Reached(), 1);
  EXPECT_TRUE(h.fOnGround) << "the hero stands on after the post rose";
  EXPECT_NEAR(h.dY, kGroundY, 8.0);
  SaveFrame(game, "checkpoint_reached");
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroUnderFeet, TheOpenTeleportRelocatesTheHeroToItsMarker) {
  scenario::Game game;
  StartOnGround(game, 240.0, kCheckPointLevel);
  CKezo& h = hero_test::Hero();
  // Walked onto: the teleport raises the relocation, plays its sound and asks for the
  // transition; the ride on it would only have moved the hero along.
  for (int i = 0; i < 100 && !h.fRelocate; ++i) {
    game.Play(scenario::Script("0: right"));
    if (!h.fRelocate) game.Frame();
  }
  ASSERT_TRUE(h.fRelocate) << "the hero walked to " << h.dX << " without being relocated";
  const double before = h.dX;
  EXPECT_NEAR(before, kTeleportX, 16.0);
  EXPECT_EQ(h.dRelocateDX, 600.0);
  EXPECT_EQ(h.dRelocateDY, 0.0);
  EXPECT_EQ(g_fTransitionRequest, 1);
  EXPECT_TRUE(SameSound(KezoSoundRuler::GetSourceSound(h.nSourceEffects), h.m_SoundLabels["SndTeleport"]));
  // The next tick moves him by the vector and jumps the view after him at once (riding,
  // the view would follow him at its own pace).
  game.Play(scenario::Script("0: right"));
  EXPECT_FALSE(h.fRelocate);
  EXPECT_NEAR(h.dX, before + 600.0, 2.0);
  EXPECT_NEAR(game.Read().cameraX, h.dX - 160.0, 16.0);
  game.Frame();
  Hold(game, "", 20);
  EXPECT_TRUE(h.fOnGround) << "the hero lands beside the marker";
  EXPECT_NEAR(h.dY, kGroundY, 8.0);
  EXPECT_NEAR(h.dX, before + 600.0, 4.0);
  SaveFrame(game, "teleported");
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
