// The generic walking creature, placed by hand on a sample level (nothing in the game
// places one): it falls and walks toward the hero, turns at a wall, is stunned by a hit up
// to its resistance and killed by a stronger one, can be carried and thrown, kills what it
// slides into, and gives its record back when deleted alive.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../test_frames.h"
#include "../level_play.h"
#include "../map_probe.h"
#include "objects/power_up.h"
#include "release/monster.h"
#include "test_support.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

constexpr double kResist = 3.0;

// The creature's six sprites, and the creatures placed. Declared before the game, so that
// they outlive its run list.
struct Monsters {
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::vector<std::unique_ptr<CMonster>> placed;

  Sprite* Load(const char* key) {
    sprites.emplace_back(CTheGame::LoadSprite(key));
    return sprites.back().get();
  }
  CMonster* Place(double x, double y) {
    if (sprites.empty())
      for (const char* key : {"sprMonsterWalkLeft", "sprMonsterWalkRight", "sprMonsterDeadLeft",
                              "sprMonsterDeadRight", "sprMonsterStunnedLeft", "sprMonsterStunnedRight"})
        Load(key);
    placed.push_back(std::make_unique<CMonster>(g_lpLevel));
    placed.back()->Init(0, x, y, 4, kResist, 5700000, sprites[0].get(), sprites[1].get(), sprites[2].get(),
                        sprites[3].get(), sprites[4].get(), sprites[5].get());
    return placed.back().get();
  }
};

// Something in the actor map that counts the kills it gets; runs before the creatures.
class Victim : public CTheGame {
 public:
  Victim(double px, double py, Sprite* sprite) : m_lpSprite(sprite) {
    x = px;
    y = py;
    nKindFlags = kKindCreature;
    WpiszSieDoRun(1, static_cast<int>(x), static_cast<int>(y), sprite, 0, this, 0);
  }
  int Run(Cmanager*, Cmanager* actors) override {
    if (actors) actors->write(static_cast<int>(x), static_cast<int>(y), *m_lpSprite, 0, 0, this, 0);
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
  Sprite* m_lpSprite;
};

void Steps(scenario::Game& game, int n) {
  for (int i = 0; i < n; ++i) level_play::StepAndDraw(game, "");
}

TEST(Monster, FallsLandsAndWalksTowardTheHeroThenTurnsAtAWall) {
  Monsters monsters;
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::HeroOutOfPlay();
  CMonster* monster = monsters.Place(300.0, 420.0);
  EXPECT_EQ(monster->fFacingLeft, 1);  // the hero stands to its left
  EXPECT_EQ(monster->dWalkSpeed, 2.0);
  EXPECT_EQ(monster->MyShadowSize, 60);
  EXPECT_EQ(level_play::RunPriority(monster), CMonster::kWalkPriority);
  level_play::MapProbe touch(300, 440);
  touch.Enter();
  Steps(game, 60);
  // On the ground, standing on its feet' probe, at the top speed less its last small step.
  EXPECT_EQ(monster->vy, 0.0);
  EXPECT_NEAR(monster->y, 449.0, 1.0);
  EXPECT_EQ(monster->vx, -1.5);
  EXPECT_LT(monster->x, 300.0 - 60.0);
  touch.MoveTo(static_cast<int>(monster->x), static_cast<int>(monster->y) - 10);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(touch.actor, monster);
  EXPECT_EQ(monster->GetFlags(), kKindCreature);
  EXPECT_TRUE(test_frames::SaveShown("monster_walking"));

  // Walking right into the step at x 896: it stops at the wall and turns left.
  level_play::MoveHero(game, 800.0, 440.0, 60);
  level_play::HeroOutOfPlay();
  CMonster* walker = monsters.Place(860.0, 449.0);
  walker->fFacingLeft = 0;
  double rightmost = walker->x;
  int turnedAt = -1;
  for (int i = 0; i < 80 && turnedAt < 0; ++i) {
    level_play::StepAndDraw(game, "");
    rightmost = std::max(rightmost, walker->x);
    if (walker->fFacingLeft) turnedAt = i;
  }
  ASSERT_GE(turnedAt, 0);
  EXPECT_LT(rightmost, 896.0 - 2.0);
  EXPECT_GT(rightmost, 890.0);
  const double atWall = walker->x;
  Steps(game, 20);
  EXPECT_LT(walker->x, atWall - 10.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Monster, AHitUpToItsResistanceStunsAStrongerOneKillsWithOneDrop) {
  Monsters monsters;
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::HeroOutOfPlay();
  CMonster* monster = monsters.Place(300.0, 449.0);
  Steps(game, 5);
  const int display = monster->nDisplayPriority;
  EXPECT_EQ(monster->Hit(4.0, kResist), 2);  // equal to the resistance: stunned
  EXPECT_EQ(monster->fStunned, 1);
  EXPECT_EQ(monster->GetFlags(), kKindAttacked);
  EXPECT_EQ(monster->vx, 2.0);
  EXPECT_EQ(monster->vy, 4.0);
  EXPECT_EQ(monster->nRunPriority, CMonster::kStunPriority);
  EXPECT_EQ(monster->nDisplayPriority, display + 250);
  Steps(game, 3);
  const int timer = monster->nStunTimer;
  const double vx = monster->vx;
  EXPECT_EQ(monster->Hit(9.0, 1.0), 2);  // stunned already: nothing changes
  EXPECT_EQ(monster->nStunTimer, timer);
  EXPECT_EQ(monster->vx, vx);

  // Settled, the damping divides a speed of exactly 0.5 and stops a smaller one.
  Steps(game, 60);
  ASSERT_EQ(monster->vy, 0.0);
  monster->vx = 0.5;
  level_play::StepAndDraw(game, "");
  EXPECT_NEAR(monster->vx, 0.5 / 1.1, 1e-12);
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(monster->vx, 0.0);

  // It walks again, facing the hero, in the 202nd tick after the stun.
  int ticks = 3 + 60 + 2;
  while (monster->fStunned && ticks < 400) {
    level_play::StepAndDraw(game, "");
    ++ticks;
  }
  EXPECT_EQ(ticks, 202);
  EXPECT_EQ(monster->GetFlags(), kKindCreature);
  EXPECT_EQ(monster->nDisplayPriority, display);
  EXPECT_EQ(monster->fFacingLeft, 1);

  EXPECT_EQ(monster->Hit(-2.0, kResist + 0.5), 1);
  EXPECT_EQ(monster->fDead, 1);
  EXPECT_EQ(monster->vy, 6.0);
  const double x = monster->x, y = monster->y;
  level_play::MapProbe touch(static_cast<int>(x), static_cast<int>(y) - 10);
  touch.Enter();
  level_play::StepAndDraw(game, "");
  EXPECT_EQ(monster->fDropPowerUp, 0);
  EXPECT_NE(touch.actor, monster);
  int drops = 0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i)
    if (auto* p = dynamic_cast<CPowerUp*>(CTheGame::tabRun[i].lpObject))
      if (std::abs(p->x - x) < 4.0 && std::abs(p->y - (y - 20.0)) < 12.0) ++drops;
  EXPECT_EQ(drops, 1);
  Steps(game, 4);
  EXPECT_EQ(monster->lpSprite, monsters.sprites[2].get());  // dead, facing left
  EXPECT_LT(monster->y, y);                                 // thrown up first
  EXPECT_EQ(level_play::RunPriority(monster), CMonster::kWalkPriority);  // it never parks
  EXPECT_EQ(game.Close(), 0);
}

TEST(Monster, CarriedItHoldsStillThrownItSlidesAndKillsWhatItMeets) {
  Monsters monsters;
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  level_play::HeroOutOfPlay();
  CMonster* monster = monsters.Place(200.0, 449.0);
  Steps(game, 3);
  ASSERT_EQ(monster->Hit(0.0, 1.0), 2);
  Steps(game, 40);
  EXPECT_EQ(monster->Carry(1, 250.0, 449.0), 2.0);
  const int timer = monster->nStunTimer;
  monster->vy = 3.0;
  Steps(game, 10);
  EXPECT_EQ(monster->x, 250.0);
  EXPECT_EQ(monster->y, 449.0);
  EXPECT_EQ(monster->nStunTimer, timer);
  monster->Throw(g_lpActorMap, 1, 5.0, 1.0);
  EXPECT_EQ(monster->vx, -4.0);
  monster->Throw(g_lpActorMap, 0, 5.0, 1.0);
  EXPECT_EQ(monster->vx, 6.0);
  EXPECT_EQ(monster->fCarried, 0);
  EXPECT_EQ(monster->nStunTimer, 0);
  EXPECT_EQ(monster->fStunned, 1);
  // Sliding right along the ground, it meets a creature standing in its way and kills it.
  Victim victim(300.0, 449.0, monsters.sprites[0].get());
  for (int i = 0; i < 60 && victim.kills == 0; ++i) level_play::StepAndDraw(game, "");
  EXPECT_GT(victim.kills, 0);
  EXPECT_LT(victim.lastVx, 0.0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Monster, DeletedAliveItGivesItsRecordBackDeadItDoesNot) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("POSS01"));
  const int record = level_play::RecordsOf("SmallSpider")[1];
  for (int dead : {0, 1}) {
    g_lpLevel->objects[record].type &= static_cast<std::uint16_t>(~Lobject::type_active);
    auto monster = std::make_unique<CMonster>(g_lpLevel);
    monster->idWLevelu = record;
    monster->fDead = dead;
    monster.reset();
    EXPECT_EQ(g_lpLevel->objects[record].is_active(), dead == 0);
  }
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
