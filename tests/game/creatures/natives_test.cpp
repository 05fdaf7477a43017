// The natives: their manager loads per kind and places by the parameter nibble; the
// guerrilla lobs at the hero within reach and dies in an explosion; the aggressive
// warrior scans for ground, jumps a gap and takes three blows; the old man holds the
// level's last exit and ends the level with his scroll scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/camera.h"
#include "base/globals.h"
#include "base/object_manager.h"
#include "creatures/native_aggressive.h"
#include "creatures/native_guerrilla.h"
#include "creatures/native_manager.h"
#include "creatures/native_old_man.h"
#include "creatures_test_support.h"
#include "frontend/map.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

bool RecordActive(int record) { return g_lpLevel->objects[record].is_active(); }

// A step with the hero held at a place (out of play, so that only the natives act).
void StepWithHeroAt(scenario::Game& game, double hx, double hy) {
  g_lpKezo->PlaceAt(hx, hy);
  level_play::StepAndDraw(game, "");
}

TEST(NativeManager, LoadsTheKindsTheLevelHoldsAndPlacesOnlyWhatTheNibbleNames) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADNATIVES"));
  // Guerrillas only: their ten sprites, no sound, no old man, no scroll.
  EXPECT_EQ(g_lpNativeManager->TypeFlags(), CNativeManager::kHasGuerrilla);
  EXPECT_EQ(g_lpNativeManager->SpriteTable().Size(), 10);
  EXPECT_EQ(g_lpNativeManager->SoundTable().Size(), 0u);
  EXPECT_EQ(g_lpNativeManager->OldMan(), nullptr);
  EXPECT_EQ(g_lpNativeManager->InstanceCount(), 3);
  const std::vector<int> records = level_play::RecordsOf("Native_Guerrilla");
  ASSERT_EQ(records.size(), 3u);
  level_play::HeroOutOfPlay();
  level_play::StepAndDraw(game, "");
  // All three were in the band from the first tick: the good one runs, the nibbles 7 and 1
  // place nothing, and every one of them has left the level and taken a display priority.
  auto* guerrilla = creatures_test::CreatureOf<CGuerrillaNative>(records[0]);
  ASSERT_NE(guerrilla, nullptr);
  EXPECT_EQ(guerrilla->nFrameDelay, 1);
  EXPECT_EQ(guerrilla->nDisplayPriority, CNative::kBand);
  EXPECT_EQ(level_play::RunningObject(records[1]), nullptr);
  EXPECT_EQ(level_play::RunningObject(records[2]), nullptr);
  for (int r : records) EXPECT_FALSE(RecordActive(r)) << r;
  EXPECT_EQ(g_lpNativeManager->DisplayCounter(), 3);
  EXPECT_EQ(CObjectManager::FaultCount("CNativeManager::builder: record " + std::to_string(records[2]) +
                                       " asks for native kind 1 of another type: not placed"),
            1);
  // No old man: the level's last exit leads back to the map, even with a hold left over.
  g_lpNativeManager->m_fOldMan = 1;
  g_nLevel = 4;  // 4:0:1 = 0:0
  g_nExitStartFrame = 0;
  g_nExitSteps = 1;
  g_fLevelChangeRequest = 1;
  game.Run(1);
  EXPECT_EQ(g_fNativeExitHold, 0);
  EXPECT_EQ(g_fGoToMap, 1);
  EXPECT_EQ(g_lpNativeManager->m_fOldMan, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(GuerrillaNative, LobsAtTheHeroWithinReachThenPausesAndDiesInAnExplosion) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("WINA01"));
  level_play::HeroOutOfPlay();
  StepWithHeroAt(game, 300, 440);
  auto* g = level_play::RunningOf<CGuerrillaNative>("Native_Guerrilla");
  ASSERT_NE(g, nullptr);
  const int record = g->idWLevelu;
  EXPECT_FALSE(RecordActive(record));
  g_lpCamera->SetTarget(g->x + 150.0, 440.0);  // so that the saved frame shows it
  EXPECT_EQ(g->GetFlags(), kKindCreature);
  EXPECT_EQ(g->nFacing, 1);
  EXPECT_EQ(g->MyShadowSize, 50);
  EXPECT_EQ(g->fWait, 1);
  // 250 pixels away the wait goes on; at 249 the end of the next wait cycle turns to a shot.
  for (int i = 0; i < 25; ++i) StepWithHeroAt(game, g->x - 250.0, 440);
  EXPECT_EQ(g->fWait, 1);
  EXPECT_EQ(g->fShoot, 0);
  const double heroX = g->x - 249.0;
  for (int i = 0; i < 12 && !g->fShoot; ++i) StepWithHeroAt(game, heroX, 440);
  ASSERT_EQ(g->fShoot, 1);
  EXPECT_TRUE(creatures_test::ShotsOf(g).empty());
  while (g->fShoot) StepWithHeroAt(game, heroX, 440);
  // One missile, at frame 15, from 25 pixels before it and 35 up, rising with the distance.
  std::vector<CNut*> shots = creatures_test::ShotsOf(g);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0]->vx, -3.0, 0.01);
  EXPECT_EQ(g->fRepeat, 1);
  EXPECT_TRUE(test_frames::SaveShown("guerrilla"));
  while (g->fRepeat) StepWithHeroAt(game, heroX, 440);
  EXPECT_EQ(g->fWait, 1);

  // Any blow kills: the fall and the explosion each throw one more missile.
  EXPECT_EQ(g->Hit(3.0, 100.0), 1);
  EXPECT_EQ(g->fDead, 1);
  EXPECT_EQ(g->Kill(3.0), 1);
  for (int i = 0; i < 40 && !g->fGone; ++i) StepWithHeroAt(game, heroX, 440);
  ASSERT_EQ(g->fGone, 1);
  EXPECT_EQ(g->fExploded, 1);
  shots = creatures_test::ShotsOf(g);
  EXPECT_EQ(shots.size(), 3u);
  game.Run(1);
  EXPECT_EQ(level_play::RunPriority(g), kRunParked);
  EXPECT_EQ(g->WakeUp(), kRunParked);
  g->ReturnToLevel();
  EXPECT_FALSE(RecordActive(record));  // a dead native never comes back
  EXPECT_EQ(game.Close(), 0);
}

TEST(AgressiveNative, WalksToTheGapJumpsItAndAttacksTheHeroBeyond) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("WINA01"));
  level_play::HeroOutOfPlay();
  // The hero waits beyond the gap (1280 to 1328), level with the warrior.
  constexpr double kHeroX = 1450.0;
  // Quick ticks bring the view near; with frames from before it is built, it has ground.
  level_play::MoveHero(game, 650, 448, 110);
  CAgressiveNative* n = nullptr;
  for (int i = 0; i < 400 && !n; ++i) {
    StepWithHeroAt(game, kHeroX, 448);
    n = level_play::RunningOf<CAgressiveNative>("Native_Agressive");
  }
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->fFacingLeft, 0);
  EXPECT_EQ(n->fWalk, 1);
  EXPECT_NEAR(n->xSpeed, 1.2, 1e-6);
  int watched = 0, jumped = 0, landed = 0;
  double lowest = 0.0;
  for (int i = 0; i < 600 && !(landed && n->fAttack); ++i) {
    StepWithHeroAt(game, kHeroX, 448);
    if (n->fWatch) watched = 1;
    if (n->fJump && !jumped) {
      jumped = 1;
      // The ground level with it, straight ahead on the near circle: a full jump.
      EXPECT_EQ(n->nJumpAngle, 90);
      EXPECT_EQ(n->fFar, 0);
      EXPECT_EQ(n->fFullJump, 1);
      EXPECT_LT(n->x, 1280.0);
    }
    if (n->fLand) landed = 1;
    lowest = std::max(lowest, n->y);
  }
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(jumped, 1);
  ASSERT_EQ(landed, 1);
  EXPECT_GT(n->x, 1328.0);
  EXPECT_LT(lowest, 456.0);  // it never fell into the gap
  EXPECT_EQ(n->fAttack, 1);  // the hero within 70 pixels ahead
  EXPECT_TRUE(test_frames::SaveShown("agressive_native"));

  // Blows: stronger than its resistance they do nothing; the third weak one kills.
  EXPECT_EQ(n->Hit(5.0, 5.0), 1);
  EXPECT_EQ(n->dLives, 3.0);
  for (int blow = 1; blow <= 3; ++blow) {
    EXPECT_EQ(n->Hit(4.0, 1.0), 1);
    EXPECT_EQ(n->dLives, 3.0 - blow);
    EXPECT_EQ(n->Kill(4.0), 1);  // hurt already: nothing
    EXPECT_EQ(n->dLives, 3.0 - blow);
    for (int i = 0; i < 30 && n->fHurt && !n->fDead; ++i) StepWithHeroAt(game, kHeroX, 448);
  }
  EXPECT_EQ(n->fDead, 1);
  EXPECT_DOUBLE_EQ(n->vx, 1.0);  // a quarter of the blow, then slowing as it falls away
  StepWithHeroAt(game, kHeroX, 448);
  EXPECT_DOUBLE_EQ(n->vx, 1.0 * 0.9523809523809523);
  EXPECT_EQ(n->WakeUp(), kRunParked);
  EXPECT_EQ(game.Close(), 0);
}

// The scan, one 5-degree step a tick with nothing to find: where it starts by facing and
// by the hero's height, the sector it leaves out, and where it ends.
TEST(AgressiveNative, ScanCoversTheCircleButTheSectorBelowBehind) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("WINA01"));
  level_play::HeroOutOfPlay();
  struct Case {
    int facingLeft;
    bool heroBelow;
    int first, skipFrom, skipTo, last;
  } const cases[] = {
      {0, true, 95, 175, 280, 90},
      {0, false, 5, 175, 280, 0},
      {1, true, 265, 185, 80, 270},
      {1, false, 355, 185, 80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    CAgressiveNative n(g_lpLevel);
    n.x = 100.0;
    n.y = -2000.0;  // far from any ground of the map
    n.fWalk = n.fWatch = 1;  // as at an edge
    n.fFacingLeft = c.facingLeft;
    g_lpKezo->dY = c.heroBelow ? n.y + 10.0 : n.y + 9.0;
    std::vector<int> angles;
    for (int i = 0; i < 100 && !n.fScanDone; ++i) {
      n.CheckCollision(g_lpPlatformMap, g_lpActorMap);
      angles.push_back(n.nAngle);
    }
    ASSERT_EQ(n.fScanDone, 1);
    EXPECT_EQ(n.fTargetFound, 0);
    EXPECT_EQ(n.fWatch, 1);
    EXPECT_EQ(n.fScanRunning, 1);
    ASSERT_EQ(angles.size(), 72u - 20u);  // a turn less the 20 angles of the sector left out
    EXPECT_EQ(angles.front(), c.first);
    EXPECT_EQ(angles.back(), c.last);
    for (std::size_t i = 1; i < angles.size(); ++i) {
      const int step = c.facingLeft ? 355 : 5;
      const int expected = angles[i - 1] == c.skipFrom ? c.skipTo : (angles[i - 1] + step) % 360;
      EXPECT_EQ(angles[i], expected) << i;
    }
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(OldManNative, HoldsTheLastExitAndEndsTheLevelWithHisScroll) {
  testing_support::TempDir slot;
  scenario::Game game;
  ASSERT_TRUE(game.Start("WINA01"));
  g_lpMap->m_strSlotPath = slot.File("~DF12121.TMP_");
  testing_support::WriteFile(slot.File("~DF12121D.TMP_"), std::string(12, '\0'));
  level_play::HeroOutOfPlay();
  level_play::MoveHero(game, 1500, 448, 250);
  COldManNative* man = nullptr;
  for (int i = 0; i < 400 && !man; ++i) {
    StepWithHeroAt(game, 1900, 448);
    man = level_play::RunningOf<COldManNative>("Native_OldMan");
  }
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(g_lpNativeManager->OldMan(), man);
  EXPECT_EQ(g_lpNativeManager->m_fOldMan, 1);  // placed: the exit is held
  EXPECT_EQ(man->GetFlags(), 0);
  EXPECT_EQ(man->Hit(1.0, 1.0), 0);
  EXPECT_EQ(man->Kill(1.0), 0);
  // Before the level's end he stands still and shows no scroll.
  const int frame = man->nFrame;
  for (int i = 0; i < 20; ++i) StepWithHeroAt(game, 1900, 448);
  EXPECT_EQ(man->nFrame, frame);
  EXPECT_EQ(man->nFacing, 1);  // the hero is left of him
  const std::uint32_t scrollPixel = 0xfff0e0b0u;
  EXPECT_NE(game.Frame()[50 * 320 + 75], scrollPixel);

  // The last exit (4:0:1 = 0:0): the scene starts instead of the return to the map.
  g_nScrollPieces = 2;
  g_nLevel = 4;
  g_nExitStartFrame = 0;
  g_nExitSteps = 1;
  g_fLevelChangeRequest = 1;
  StepWithHeroAt(game, 1900, 448);
  EXPECT_EQ(g_fNativeExitHold, 1);
  EXPECT_EQ(g_fGoToMap, 0);
  EXPECT_EQ(man->fStarted, 1);
  ASSERT_EQ(man->fGive, 1);
  EXPECT_EQ(game.Frame()[50 * 320 + 75], scrollPixel);
  int give = 0;
  while (man->fGive && give < 50) {
    StepWithHeroAt(game, 1900, 448);
    ++give;
  }
  EXPECT_EQ(give, 12);  // one pass of the give animation
  ASSERT_EQ(man->fTalk, 1);
  EXPECT_TRUE(test_frames::SaveShown("old_man_scroll"));
  int talk = 0;
  while (!man->fPieceCounted && talk < 200) {
    StepWithHeroAt(game, 1900, 448);
    ++talk;
  }
  EXPECT_EQ(talk, 106);  // the piece comes on the tick after 105 of talking
  EXPECT_EQ(g_nScrollPieces, 3);
  EXPECT_EQ(g_fNativeExitHold, 0);
  EXPECT_EQ(g_lpNativeManager->m_fOldMan, 0);
  EXPECT_EQ(g_fGoToMap, 1);
  // He is taken for good, with value 1.
  const std::string part = testing_support::ReadFile(slot.File("~DF12121D.TMP_"));
  ASSERT_EQ(part.size(), 24u);
  EXPECT_EQ(static_cast<unsigned char>(part[4]), man->idWLevelu);
  EXPECT_EQ(static_cast<unsigned char>(part[8]), 1);
  game.Run(1);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Map);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
