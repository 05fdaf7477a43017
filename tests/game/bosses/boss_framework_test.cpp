// The boss framework with a boss of the tests' own: the level scan and the builder of the
// shared manager, the registration after every other manager, the animation clock, the
// body in the actor map, the camera lock, the carrier step and the defeated flow.
#include <gtest/gtest.h>

#include <memory>

#include "../level_play.h"
#include "../record_builder.h"
#include "base/camera.h"
#include "base/globals.h"
#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "bosses/boss.h"
#include "bosses/boss_manager.h"
#include "bosses_test_support.h"
#include "sound/sound_ruler.h"

namespace {

// Walks left forever and dies when told; its handler keeps only the clock's edges.
class CTestBoss : public CBoss {
 public:
  explicit CTestBoss(Level* level) : CBoss(level, "BatBoss") {}
  void Place(int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
    // No kind bits: the hero walks through it.
    PlaceCommon(0, displayPriority, sprites, sounds);
    ChooseSprite(SpriteOf("TestSprWalk"));
    EnterRun();
  }
  int Run(Cmanager*, Cmanager* actors) override {
    PlaceSourcesAtHero();
    CarrierStep();
    StepAnimation();
    if (IsEntryTick()) ++entries;
    if (IsCycleEnd()) {
      ++cycles;
      if (fDead) {
        nFrame = FrameCount() - 1;
        DefeatedFlow("SndBossDefeated", 1);
      } else {
        nFrame = 0;
      }
    }
    Display();
    if (!fDead) WriteBody(actors);
    LockCamera(110.0, 150.0);
    return 0;
  }
  int entries = 0, cycles = 0;
};

class CTestBossManager : public CBossManager<CTestBoss> {
 public:
  CTestBossManager() : CBossManager(nullptr, "BatBoss", 102000) {}
  using CBossManager::DisplayCounter;

 protected:
  void LoadShared() override {
    m_spriteLabels.Load("TestSprWalk", "sprBossKnightWalk");
    m_sounds.Load("SndBossDefeated", "sndBossDefeated");
  }
};

class BossFramework : public ::testing::Test {
 protected:
  // The manager exists before the game's own: it joins the managers first, yet registers
  // after all of them.
  void SetUp() override { manager = std::make_unique<CTestBossManager>(); }
  // The bosses leave the run list before the manager deletes them.
  void TearDown() override {
    CTheGame::ClearRunList();
    manager->Unload();
    game.Close();
    manager.reset();
  }
  CTestBoss* Placed(int n) {
    CTestBoss* boss = manager->Instance(n);
    return boss && level_play::RunPriority(boss) >= 0 ? boss : nullptr;
  }
  std::unique_ptr<CTestBossManager> manager;
  scenario::Game game;
};

TEST_F(BossFramework, ScansPlacesAndKeepsRunningWhereverTheHeroGoes) {
  ASSERT_TRUE(game.Start("BK09"));
  ASSERT_EQ(manager->InstanceCount(), 2);
  EXPECT_EQ(manager->SpriteTable().Size(), 1);
  EXPECT_EQ(manager->SoundTable().Size(), 1u);
  const std::vector<int> records = level_play::RecordsOf("BatBoss");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(manager->IndexOf(records[0]), 0);
  EXPECT_EQ(manager->IndexOf(records[1]), 1);
  EXPECT_EQ(manager->IndexOf(1), -10);

  level_play::StepAndDraw(game, "");
  CTestBoss* first = Placed(0);
  ASSERT_NE(first, nullptr) << "the bats' manager, registered earlier, must not build the record";
  EXPECT_EQ(level_play::RunPriority(first), CBoss::kRunPriority);
  EXPECT_FALSE(g_lpLevel->objects[records[0]].is_active());
  EXPECT_EQ(first->idWLevelu, records[0]);
  EXPECT_EQ(first->x, 300.0);
  EXPECT_EQ(first->nFrameDelay, 2);
  EXPECT_EQ(first->GetFlags(), 0);
  const int counter = manager->DisplayCounter();
  EXPECT_EQ(first->nDisplayPriority, 102000 + (counter + 249) % 250);

  // Each frame lasts the delay + 1 ticks; the first tick after the change is the entry.
  int ticks = 0;
  const int start = first->nFrame;
  for (; ticks < 10 && first->nFrame == start; ++ticks) level_play::StepAndDraw(game, "");
  EXPECT_EQ(first->entries, 1);  // once, on the first tick of frame 0
  const int next = first->nFrame;
  for (ticks = 0; ticks < 10 && first->nFrame == next; ++ticks) level_play::StepAndDraw(game, "");
  EXPECT_EQ(ticks, 3);

  // Far right: the second boss comes with the next counter, the first runs on off screen.
  CTestBoss* second = nullptr;
  for (int i = 0; i < 400 && !second; ++i) {
    level_play::StepAndDraw(game, "right");
    second = Placed(1);
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->nDisplayPriority, first->nDisplayPriority + 1);
  EXPECT_EQ(second->nFrameDelay, 0);
  for (int i = 0; i < 400 && g_lpCamera->ViewLeft() < first->x + 300.0; ++i) level_play::StepAndDraw(game, "right");
  EXPECT_LT(first->x + 270.0, g_lpCamera->ViewLeft());
  EXPECT_EQ(level_play::RunPriority(first), CBoss::kRunPriority);
  EXPECT_GT(first->cycles, 0);
}

TEST_F(BossFramework, BodyCameraLockAndCarrier) {
  ASSERT_TRUE(game.Start("BK09"));
  level_play::StepAndDraw(game, "");
  CTestBoss* boss = Placed(0);
  ASSERT_NE(boss, nullptr);

  // The body is met in the actor map during the run pass, and not once the boss is dead.
  bosses_test::BodyProbe probe(boss);
  probe.Enter();
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(probe.found, 1);

  // The hero stands within 150 of (300 - 110, 447): the camera aims at that point.
  g_lpKezo->dX = 190.0;
  g_lpKezo->dY = 440.0;
  g_lpCamera->ClearTarget();
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(g_lpCamera->m_fTarget, 1);
  EXPECT_EQ(g_lpCamera->m_dTargetX, 190.0);

  // Carried once by an object's speed, then on its own again.
  CTheGame carrier;
  carrier.vx = 4.0;
  carrier.vy = -1.5;
  const double x = boss->x, y = boss->y;
  boss->lpCarrier = &carrier;
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(boss->lpCarrier, nullptr);
  EXPECT_EQ(boss->x, x + 4.0);
  EXPECT_EQ(boss->y, y - 1.5);

  boss->fDead = 1;
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(probe.found, 0);
}

TEST_F(BossFramework, OnlyTheFirstDefeatedBossPlaysTheJingleAndGivesTheMusicBack) {
  ASSERT_TRUE(game.Start("BK09"));
  CTestBoss* first = manager->Instance(0);
  CTestBoss* second = manager->Instance(1);
  ASSERT_NE(second, nullptr);
  const int music = KezoSoundRuler::MusicSource();
  const int tune = KezoSoundRuler::GetSourceSound(music);
  fBossDefeated = 0;

  EXPECT_EQ(first->DefeatedFlow("SndBossDefeated", 0), 1);
  EXPECT_EQ(fBossDefeated, 1);
  EXPECT_EQ(first->nSavedMusic, tune);
  EXPECT_EQ(second->DefeatedFlow("SndBossDefeated", 0), 0);
  EXPECT_EQ(second->nSavedMusic, CBoss::kNoMusic);

  // Once the jingle has stopped, the boss that played it gives the music back, once.
  KezoSoundRuler::StopSource(music);
  EXPECT_EQ(first->DefeatedFlow("SndBossDefeated", 1), 0);
  EXPECT_EQ(first->nSavedMusic, CBoss::kNoMusic);
  EXPECT_EQ(fBossDefeated, 1);
  if (KezoSoundRuler::IsSoundOn() && tune != KezoSoundRuler::no_sound) {
    EXPECT_EQ(KezoSoundRuler::GetSourceSound(music), tune);
  }
}

TEST_F(BossFramework, ARecordWithoutABossIsReportedOnceAndNotBuilt) {
  ASSERT_TRUE(game.Start("BK09"));
  int number = 0;
  Lobject record = record_builder::CopyOf("BatBoss", &number);
  record.type |= Lobject::type_active;  // the level's copy was built at the start
  const int before = manager->DisplayCounter();
  for (int i = 0; i < 2; ++i) record_builder::Build(*manager, record, 0);
  EXPECT_EQ(CObjectManager::FaultCount("uwaga zerowy element w tablicy BatBoss"), 2);
  record_builder::Build(*manager, record, 1);  // a record of another type
  EXPECT_EQ(CObjectManager::FaultCount("BatBoss: record 1 has no instance of this kind: not built"), 1);
  EXPECT_TRUE(record.is_active());
  EXPECT_EQ(manager->DisplayCounter(), before);
}

TEST_F(BossFramework, ALevelWithoutTheBossLoadsNothing) {
  ASSERT_TRUE(game.Start("PLBAT01"));
  EXPECT_EQ(manager->InstanceCount(), 0);
  EXPECT_EQ(manager->Instance(0), nullptr);
  EXPECT_EQ(manager->SpriteTable().Size(), 0);
  EXPECT_EQ(manager->SoundTable().Size(), 0u);
}

}  // namespace
