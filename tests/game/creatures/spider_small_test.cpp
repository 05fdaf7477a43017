// The small spider: built as the view comes near, shuttling on its thread between the
// heights of its two links and turning at each end; thrown off by any hit with one drop,
// never returned once dead; a spider without its thread is reported and left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "creatures/spider_small.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up.h"
#include "test_support.h"
#include "vidrane/video.h"

extern testing_support::PrivateEnvironment g_environment;

namespace {

CSpiderSmall* SmallSpiderOf(int record) { return dynamic_cast<CSpiderSmall*>(level_play::RunningObject(record)); }

// The power-ups in play (the level places none of its own).
int PowerUps() {
  int n = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (dynamic_cast<CPowerUp*>(CTheGame::tabRun[i].lpObject)) ++n;
  return n;
}

// The states the spider passes through, one letter a state: u(p), d(own), t(op turn),
// b(ottom turn), each noted when it starts.
char StateOf(const CSpiderSmall& s) {
  return s.fGoUp ? 'u' : s.fGoDown ? 'd' : s.fRotateUp ? 't' : s.fRotateDown ? 'b' : '-';
}

TEST(SpiderSmall, ShuttlesBetweenItsLinkHeightsTurningAtEachEnd) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::HeroOutOfPlay();
  const std::vector<int> records = level_play::RecordsOf("SmallSpider");
  ASSERT_EQ(records.size(), 2u);
  level_play::StepAndDraw(game, "");
  CSpiderSmall* spider = SmallSpiderOf(records[0]);
  ASSERT_NE(spider, nullptr);
  EXPECT_FALSE(g_lpLevel->objects[records[0]].is_active());
  EXPECT_EQ(SmallSpiderOf(records[1]), nullptr);  // beyond the band yet
  // The second height lies below the first: up first, towards the first link.
  EXPECT_EQ(spider->dTop, 280.0);
  EXPECT_EQ(spider->dBottom, 400.0);
  EXPECT_EQ(spider->dSpeed, 2.0);
  EXPECT_EQ(spider->x, 420.0);
  EXPECT_EQ(spider->GetFlags(), kKindCreature);
  EXPECT_EQ(level_play::RunPriority(spider), CSpiderSmall::kRunPriority);

  level_play::MapProbe touch(420, 330);
  touch.Enter();
  std::string states(1, StateOf(*spider));
  double top = spider->y, bottom = spider->y;
  int touched = 0;
  for (int i = 0; i < 260; ++i) {
    touch.MoveTo(420, static_cast<int>(spider->y));
    level_play::StepAndDraw(game, "");
    if (touch.actor == spider) ++touched;
    if (StateOf(*spider) != states.back()) states += StateOf(*spider);
    top = std::min(top, spider->y);
    bottom = std::max(bottom, spider->y);
    EXPECT_EQ(spider->x, 420.0);
    if (spider->fRotateUp || spider->fRotateDown) {
      EXPECT_EQ(spider->vy, 0.0);
    }
  }
  EXPECT_EQ(states.substr(0, 5), "utdbu");
  // It stops in the step after passing an end, so it overshoots by less than one step.
  EXPECT_LT(top, 280.0);
  EXPECT_GE(top, 278.0);
  EXPECT_GT(bottom, 400.0);
  EXPECT_LE(bottom, 402.0);
  EXPECT_GT(touched, 200);  // written into the actor map as a creature every tick

  // The other spider: its second height lies above the first, so it goes down first.
  level_play::MoveHero(game, 560.0, 440.0, 60);
  CSpiderSmall* other = SmallSpiderOf(records[1]);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->dTop, 300.0);
  EXPECT_EQ(other->dBottom, 420.0);
  EXPECT_EQ(other->dSpeed, 1.0);
  EXPECT_EQ(other->fGoUp + other->fRotateUp, 0);
  EXPECT_GT(other->y, 360.0);  // moving down from its place
  // The frames after the hero's move show the spiders where they are.
  for (int i = 0; i < 3; ++i) level_play::StepAndDraw(game, "");
  EXPECT_TRUE(test_frames::SaveShown("spider_small"));
  EXPECT_EQ(game.Close(), 0);
}

TEST(SpiderSmall, WithoutSpeedItStaysAndReplaysItsCycle) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  const int record = level_play::RecordsOf("SmallSpider")[0];
  level_play::StepAndDraw(game, "");
  CSpiderSmall* spider = SmallSpiderOf(record);
  ASSERT_NE(spider, nullptr);
  // As an aux nibble of 0 places it (the record is built as the level starts).
  spider->dSpeed = spider->vy = 0.0;
  const double y = spider->y;
  int restarts = 0;
  for (int i = 0; i < 40; ++i) {
    level_play::StepAndDraw(game, "");
    if (spider->nFrame == 0 && spider->nFrameWait == 1) ++restarts;
    ASSERT_EQ(spider->fGoUp, 1);
  }
  EXPECT_EQ(spider->y, y);
  EXPECT_GE(restarts, 7);  // a walking cycle of four frames, the first held two ticks
  EXPECT_EQ(game.Close(), 0);
}

TEST(SpiderSmall, AHitThrowsItOffWithOneDropAndItIsNeverReturned) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  const int record = level_play::RecordsOf("SmallSpider")[0];
  level_play::StepAndDraw(game, "");
  CSpiderSmall* spider = SmallSpiderOf(record);
  ASSERT_NE(spider, nullptr);
  const Sprite* sprite = spider->lpSprite;
  EXPECT_EQ(spider->Hit(-3.0, 0.01), 1);  // the weakest hit kills
  EXPECT_EQ(spider->fDead, 1);
  EXPECT_EQ(spider->vx, -3.0);
  EXPECT_EQ(spider->vy, -6.0);
  EXPECT_EQ(spider->fGoUp + spider->fGoDown + spider->fRotateUp + spider->fRotateDown, 0);
  EXPECT_EQ(spider->lpSprite, sprite);
  const double x = spider->x, y = spider->y;
  EXPECT_EQ(PowerUps(), 0);
  level_play::MapProbe touch(static_cast<int>(x), static_cast<int>(y));
  touch.Enter();
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(spider->fDropPowerUp, 0);
  EXPECT_EQ(PowerUps(), 1);
  EXPECT_NE(touch.actor, spider);  // a dead spider is no longer in the actor map
  EXPECT_LT(spider->y, y);         // thrown up first
  EXPECT_NEAR(spider->vx, -3.0 / 1.05, 1e-9);
  // A second kill throws it again but drops nothing more.
  EXPECT_EQ(spider->Kill(2.0), 1);
  EXPECT_EQ(spider->vy, -6.0);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(PowerUps(), 1);
  for (int i = 0; i < 400; ++i) level_play::StepAndDraw(game, "");
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

TEST(SpiderSmall, ASpiderWithoutItsThreadIsReportedAndLeftOut) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("BADSPIDERS"));
  const std::vector<int> records = level_play::RecordsOf("SmallSpider");
  ASSERT_EQ(records.size(), 2u);
  for (int i = 0; i < 3; ++i) level_play::StepAndDraw(game, "");
  EXPECT_EQ(CObjectManager::FaultCount("UWAGA  CSpiderSmall::Init brak wymaganego linku"), 1);
  EXPECT_EQ(CObjectManager::FaultCount("CSpiderSmall::Init: link 0 is not a record of the level"), 1);
  for (int record : records) {
    EXPECT_EQ(level_play::RunningObject(record), nullptr);
    EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(SpiderSmall, ItsTuningIsReadAsWholeNumbers) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  const std::string path = g_environment.File("spider_small_tuning.ini");
  std::ofstream(path) << "[SmallSpider.Ruch]\nGravity=1.5\nKillJumpPower=7.9\n[SmallSpider.Shadow]\nShadowSize=20\n";
  qelCIni ini('.', '=', '[', ']');
  ASSERT_NE(ini.Open(path.c_str()), 0);
  qelCIni* const kept = g_lpIniStwory;
  g_lpIniStwory = &ini;
  CSpiderSmall spider(g_lpLevel);
  spider.Init();
  g_lpIniStwory = kept;
  ini.Close();
  EXPECT_EQ(spider.dGravity, 1.0);
  EXPECT_EQ(spider.dKillJumpPower, 7.0);
  EXPECT_EQ(spider.MyShadowSize, 20);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
