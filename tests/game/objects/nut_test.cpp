// Nuts: launches with a velocity or toward an aim, the flight through and onto the
// platform map, what a flight hits in the actor map, the ring pool, the throwers' volleys
// and the "Killer" stone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../test_frames.h"
#include "../level_play.h"
#include "base/object_manager.h"
#include "objects/nut.h"
#include "objects/nut_manager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

Sprite* LevelSprite(int record) { return &g_lpLevel->sprites.soper(g_lpLevel->objects[record].sprite); }

// A creature of the test: it stands where it is put and is killed by anything.
class Target : public CTheGame {
 public:
  Target(Sprite* sprite, int px, int py) : m_sprite(sprite) {
    x = px;
    y = py;
    nKindFlags = kKindCreature;
  }
  void Enter() { WpiszSieDoRun(8, static_cast<int>(x), static_cast<int>(y), m_sprite, 0, this, 1); }
  int Run(Cmanager*, Cmanager* actors) override {
    actors->write(static_cast<int>(x), static_cast<int>(y), *m_sprite, 0, 0, this, 0);
    return 0;
  }
  int Kill(double knockBackVx) override {
    ++kills;
    lastVx = knockBackVx;
    return 1;
  }
  int kills = 0;
  double lastVx = 0.0;

 private:
  Sprite* m_sprite;
};

class Nuts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("PONU01"));
    level_play::HeroOutOfPlay();
    game.Run(1);
    thrower = level_play::RecordsOf("orzech").at(0);
    nut = LevelSprite(thrower);
  }
  NutManager& Manager() { return *g_lpNutManager; }
  // Runs ticks until the shot is spent; its velocity before the tick that spent it.
  void FlyUntilSpent(CNut* shot, double* vx0, double* vy0) {
    for (int i = 0; i < 200 && !shot->fDead; ++i) {
      *vx0 = shot->vx;
      *vy0 = shot->vy;
      game.Run(1);
    }
  }
  // Launches with Shoot and returns the pool object it took.
  CNut* Shoot(double px, double py, double pvx, double pvy, CTheGame* shooter = nullptr) {
    const int ring = Manager().RingIndex();
    Manager().Shoot(px, py, pvx, pvy, nut, shooter);
    return Manager().PoolObject(ring);
  }
  scenario::Game game;
  int thrower = 0;
  Sprite* nut = nullptr;
};

TEST_F(Nuts, FliesWithTheGivenVelocityOrTowardItsAim) {
  CNut* shot = Shoot(100, 100, 3, 4);
  EXPECT_EQ(shot->vx, 3.0);
  EXPECT_EQ(shot->vy, 4.0);
  EXPECT_EQ(shot->GetFlags(), kKindHarms);
  EXPECT_EQ(level_play::RunPriority(shot), CNut::kRunPriority);

  const int ring = Manager().RingIndex();
  Manager().ShootAt(0, 0, 30, 40, 5, 0.0, 1.0, nut, nullptr, nullptr, 0);
  CNut* aimed = Manager().PoolObject(ring);
  EXPECT_DOUBLE_EQ(aimed->vx, 3.0);
  EXPECT_DOUBLE_EQ(aimed->vy, -4.0);  // downward on the screen

  Manager().ShootAt(50, 50, 50, 50, 5, 0.0, 1.0, nut, nullptr, nullptr, 0);  // aimed at its own start
  EXPECT_EQ(Manager().PoolObject(ring + 1)->vx, 0.0);
  EXPECT_EQ(Manager().PoolObject(ring + 1)->vy, 0.0);

  Manager().ShootWithGravity(100, 100, 1, 1, 0.7, nut, nullptr);
  EXPECT_EQ(Manager().PoolObject(ring + 2)->m_dGravity, 0.7);
  Shoot(100, 100, 1, 1);  // a plain shot has the tuning's gravity again
  EXPECT_NEAR(Manager().PoolObject(ring + 3)->m_dGravity, 0.18, 1e-6);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, PassesShelvesRisingAndBreaksOnThemFalling) {
  level_play::MoveHero(game, 560, 440, 60);
  CNut* rising = Shoot(560, 470, 0.0, 4.0);  // from inside the ground, upward
  double highest = 1e9;
  for (int i = 0; i < 200 && !rising->fDead && rising->y <= 470.0; ++i) {
    highest = std::min(highest, rising->y);
    game.Run(1);
  }
  ASSERT_TRUE(rising->fDead);
  EXPECT_LT(highest, 440.0);   // it rose out of the ground
  EXPECT_GT(rising->y, 448.0);  // and broke when it fell back onto it

  CNut* slanted = Shoot(560, 430, 3.0, -2.0);
  double vx0 = 0, vy0 = 0;
  FlyUntilSpent(slanted, &vx0, &vy0);
  ASSERT_TRUE(slanted->fDead);
  // Half its vertical speed back up, two thirds of its horizontal speed, then the tick's
  // drag and gravity.
  EXPECT_NEAR(slanted->vy, -0.5 * vy0 - 0.18, 1e-6);
  EXPECT_NEAR(slanted->vx, vx0 * 2.0 / 3.0 * 0.99, 1e-6);  // the tuning is read as a float
  // Spent, it falls through everything with the drag 1/1.05.
  const double vx = slanted->vx, y = slanted->y;
  game.Run(1);
  EXPECT_NEAR(slanted->vx, vx / 1.05, 1e-9);
  game.Run(30);
  EXPECT_GT(slanted->y, y + 10.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, KillsWhatItMeetsButNeverItsShooter) {
  level_play::MoveHero(game, 560, 440, 60);
  Target target(nut, 600, 430);
  target.Enter();
  CNut* own = Shoot(590, 430, 2.0, 0.0, &target);
  game.Run(12);
  EXPECT_EQ(target.kills, 0);
  EXPECT_FALSE(own->fDead);

  CNut* other = Shoot(590, 430, 2.0, 0.0);
  game.Run(3);
  EXPECT_EQ(target.kills, 1);
  EXPECT_LT(target.lastVx, -1.9);  // pushed back along the flight
  EXPECT_TRUE(other->fDead);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, TheRingPoolReusesItsOldestProjectile) {
  const int first = Manager().RingIndex();
  CNut* oldest = Shoot(560, 100, 0.0, 0.0);
  for (int i = 1; i < NutManager::kPoolSize; ++i) Shoot(560, 100, 0.0, 0.0);
  EXPECT_EQ(Manager().RingIndex(), first);
  CNut* again = Shoot(900, 200, 1.0, 0.0);
  EXPECT_EQ(again, oldest);
  EXPECT_EQ(again->x, 900.0);
  EXPECT_EQ(level_play::RunEntries(again), 1);  // still one run-list entry
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, AThrowerFlingsAVolleyAtItsRingEveryPeriod) {
  const Lobject& record = g_lpLevel->objects[thrower];
  const int period = Manager().Speed((record.param >> 8) & 0xf);
  ASSERT_EQ(period, 8);
  std::vector<int> throws;
  int last = Manager().RingIndex();
  for (int tick = 0; tick < 40; ++tick) {
    game.Run(1);
    const int ring = Manager().RingIndex();
    if (ring != last) {
      EXPECT_EQ((ring - last + NutManager::kPoolSize) % NutManager::kPoolSize, 2);  // two targets
      EXPECT_EQ(Manager().FrameCounter() % period, 0);
      CNut* toNear = Manager().PoolObject((ring + NutManager::kPoolSize - 2) % NutManager::kPoolSize);
      EXPECT_EQ(toNear->GetLevelId(), thrower);
      const double speed = std::hypot(toNear->vx, toNear->vy);
      EXPECT_NEAR(speed, 8.0, 0.5);  // one tick of drag and gravity
      EXPECT_GT(toNear->vx, 0.0);    // the near target lies right of the thrower, the far left
      EXPECT_LT(Manager().PoolObject((ring + NutManager::kPoolSize - 1) % NutManager::kPoolSize)->vx, 0.0);
      throws.push_back(tick);
    }
    last = ring;
  }
  ASSERT_GE(throws.size(), 4u);
  EXPECT_EQ(throws[1] - throws[0], period);
  level_play::MoveHero(game, 300, 440, 30);  // the camera to the thrower, for the picture
  EXPECT_TRUE(test_frames::Save(game, "nuts_volley"));
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, AKillerDropsOneStoneThroughTheGroundAndLeavesTheLevel) {
  const int killer = level_play::RecordsOf("Killer").at(0);
  CNut* stone = nullptr;
  for (int i = 0; i < 300 && !stone; ++i) {
    level_play::MoveHero(game, 700, 440, 1);
    for (int n = 0; n < NutManager::kPoolSize; ++n)
      if (Manager().PoolObject(n)->GetLevelId() == killer) stone = Manager().PoolObject(n);
  }
  ASSERT_NE(stone, nullptr);
  EXPECT_FALSE(g_lpLevel->objects[killer].is_active());
  EXPECT_EQ(stone->m_fMovingShelvesOnly, 1);
  for (int i = 0; i < 200 && stone->y < 470; ++i) level_play::MoveHero(game, 700, 440, 1);
  EXPECT_GT(stone->y, 470.0);  // the ground does not hold it
  EXPECT_FALSE(stone->fDead);
  int stones = 0;
  for (int n = 0; n < NutManager::kPoolSize; ++n) stones += Manager().PoolObject(n)->GetLevelId() == killer;
  EXPECT_EQ(stones, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, AnEndSpriteShowsOnceWhereTheFlightStopsThenItParks) {
  level_play::MoveHero(game, 560, 440, 60);
  Sprite* end = LevelSprite(level_play::RecordsOf("Barrel").at(0));  // four frames
  ASSERT_EQ(end->phases, 4);
  const int ring = Manager().RingIndex();
  Manager().ShootAt(560, 420, 560, 460, 4.0, 0.0, 1.0, nut, nullptr, end, 0);
  CNut* shot = Manager().PoolObject(ring);
  for (int i = 0; i < 20 && !shot->fDead; ++i) game.Run(1);
  ASSERT_TRUE(shot->fDead);
  EXPECT_EQ(shot->m_lpSprite, end);
  game.Run(1);  // the bounce's last step; from here it stands
  EXPECT_EQ(shot->m_nEndFrame, 1);
  const double x = shot->x, y = shot->y;
  int ticks = 1;
  for (; ticks < 10 && level_play::RunPriority(shot) != kRunParked && level_play::RunPriority(shot) != -1; ++ticks)
    game.Run(1);
  EXPECT_EQ(ticks, 4);  // frames 1, 2 and 3, then it is finished
  EXPECT_EQ(shot->m_nEndFrame, 3);
  EXPECT_EQ(shot->x, x);
  EXPECT_EQ(shot->y, y);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(Nuts, AThrowerWithNoPeriodOrNoRingThrowsNothing) {
  Lobject record = g_lpLevel->objects[thrower];
  int counter = 16;
  EXPECT_EQ(NutManager::TimeToThrow(record, 0, &counter, "NutManager"), 0);
  EXPECT_EQ(CObjectManager::FaultCount("NutManager::builder: UWAGA czestosc rzucania rowna zero"), 1);
  record.status = 0x4;  // random timing: at most one throw, and only past the range
  record.param2 = 0x30;
  counter = 30;
  EXPECT_EQ(NutManager::TimeToThrow(record, 8, &counter, "NutManager"), 0);
  EXPECT_EQ(counter, 30);
  game.Close();

  scenario::Game broken;
  ASSERT_TRUE(broken.Start("BADSHOOTERS"));
  const int lonely = level_play::RecordsOf("orzech").at(0);
  level_play::MoveHero(broken, 900, 440, 40);
  for (int n = 0; n < NutManager::kPoolSize; ++n) EXPECT_NE(g_lpNutManager->PoolObject(n)->GetLevelId(), lonely);
  EXPECT_GE(CObjectManager::FaultCount("NutManager: record 0 is not a record of the level"), 1);
  EXPECT_EQ(broken.Close(), 0);
}

}  // namespace
