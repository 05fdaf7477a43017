// The hero's rules without a level: what each power-up gives and how coins and hearts
// balance, the developer key sequences, what a contact costs (stomp, shield, heart, last
// heart, hunger), the death sequence's ticks and the recovery after a hit, the cannon and
// the flying rope let go, and the attacks a wall or the air refuses.
#include <gtest/gtest.h>

#include <vector>

#include "base/globals.h"
#include "base/hud_state.h"
#include "hero/kezo.h"
#include "mechanisms/cannon.h"
#include "mechanisms/flying_rope.h"
#include "objects/power_up_manager.h"
#include "shell/frame_draw.h"
#include "shell/program_state.h"

namespace {

// An object that counts what the hero does to it.
class Target : public CTheGame {
 public:
  explicit Target(int kind, double px = 0.0) {
    nKindFlags = kind;
    x = px;
  }
  int Hit(double hvx, double strength) override {
    hits.push_back({hvx, strength});
    return 0;
  }
  int Kill(double knock) override {
    kills.push_back(knock);
    return 1;
  }
  void Throw(Cmanager*, int facingLeft, double power, double throwerVx) override {
    throws.push_back({power, throwerVx});
    thrownLeft = facingLeft;
  }
  double GetX() override { return x; }
  double GetY() override { return y; }
  std::vector<std::pair<double, double>> hits, throws;
  std::vector<double> kills;
  int thrownLeft = -1;
};

// A hero as a new game leaves it, standing.
struct Hero : CKezo {
  Hero() {
    ResetProgramState();
    Reset(nullptr);
    dJumpPower = 12.0;
    dReJumpPower = 7.0;
    dFoodMax = 1000.0;
    dFood = 500.0;
    nHearts = nHeartBank = 3;
    nImmortalTime = 100;
    fOnGround = 1;
  }
};

Cmanager* const kMap = reinterpret_cast<Cmanager*>(&g_fParkAll);  // never used, only passed on

TEST(HeroRules, EachPowerUpCodeChangesItsCounterOrPower) {
  struct Case {
    int kind;
    int hearts, bank, coins;
    bool immortal, doubleJump, glide, sword;
  };
  // From 2 hearts of 3, 10 coins, glide on: what each code leaves.
  const Case cases[] = {
      {0, 2, 3, 10, false, false, true, false},  {kPowerUpNulls, 2, 3, 10, false, false, true, false},
      {kPowerUpHeart, 3, 3, 10, false, false, true, false},
      {kPowerUpTrippleHeart, 3, 3, 20, false, false, true, false},  // two above the bank: 10 coins
      {kPowerUpCoin, 2, 3, 11, false, false, true, false},
      {kPowerUpHeartBank, 2, 4, 10, false, false, true, false},
      {kPowerUpImmortality, 2, 3, 10, true, false, true, false},
      {kPowerUpJJ, 2, 3, 10, false, true, false, false},
      {kPowerUpGlide, 2, 3, 10, false, false, true, false},
      {kPowerUpFood, 2, 3, 10, false, false, true, false},
      {kPowerUpSword, 2, 3, 10, false, false, true, true},
      {11, 2, 3, 10, false, false, true, false},
  };
  for (const Case& c : cases) {
    Hero h;
    h.nHearts = 2;
    h.nCoins = 10;
    h.fGlide = 1;
    h.fGliding = 1;
    h.fSomersault = 1;
    Target powerUp(kKindPowerUp, 300.0);
    powerUp.y = 200.0;
    h.TakePowerUp(c.kind, 30.0, &powerUp);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(h.nHearts, c.hearts);
    EXPECT_EQ(h.nHeartBank, c.bank);
    EXPECT_EQ(h.nCoins, c.coins);
    EXPECT_EQ(h.nCoinsUnits, c.coins % 10);
    EXPECT_EQ(h.nCoinsTens, c.coins / 10);
    EXPECT_EQ(h.fImmortal != 0, c.immortal);
    EXPECT_EQ(h.fDoubleJump != 0, c.doubleJump);
    EXPECT_EQ(h.fGlide != 0, c.glide);
    EXPECT_EQ(h.fSword != 0, c.sword);
    if (c.kind == kPowerUpImmortality) {
      EXPECT_EQ(h.nImmortalTime, 1500);
    }
    if (c.kind == kPowerUpJJ) {
      EXPECT_FALSE(h.fGliding);
    }
    if (c.kind == kPowerUpGlide) {
      EXPECT_FALSE(h.fSomersault);
    }
    EXPECT_DOUBLE_EQ(h.dFood, c.kind == kPowerUpFood ? 800.0 : 500.0);
    if (c.kind == kPowerUpHeart) {
      EXPECT_EQ(g_nHeartsGained, 1);
    }
    if (c.kind == kPowerUpTrippleHeart) {
      EXPECT_EQ(g_nHeartsGained, 0);  // the surplus was turned
    }
    if (c.kind == kPowerUpHeartBank) {
      EXPECT_EQ(g_fHeartBankGained, 1);
      EXPECT_DOUBLE_EQ(g_dHeartBankSlotX, 80.0);
      EXPECT_DOUBLE_EQ(g_dHeartBankSlotY, 20.0);
      EXPECT_DOUBLE_EQ(g_dHeartBankX, 300.0 - g_dViewX - 80.0);
      EXPECT_DOUBLE_EQ(g_dHeartBankY, 200.0 - g_dViewY - 20.0);
    }
  }
}

TEST(HeroRules, CoinsBuyHeartsAndHeartsAboveTheBankTurnIntoCoins) {
  struct Case {
    int coins, hearts, bank, kind;
    int wantCoins, wantHearts, wantGained;
  };
  const Case cases[] = {
      {99, 2, 3, kPowerUpCoin, 0, 3, 1},           // the hundredth coin buys a heart
      {99, 3, 3, kPowerUpCoin, 20, 3, 0},          // at the bank: twenty coins stay
      {95, 3, 3, kPowerUpTrippleHeart, 10, 3, 0},  // 95 + 15 is 110: the hundred is dropped
      {100, 1, 3, 0, 0, 2, 1},                     // a taken power-up still balances
  };
  for (const Case& c : cases) {
    Hero h;
    h.nCoins = c.coins;
    h.nHearts = c.hearts;
    h.nHeartBank = c.bank;
    g_nHeartsGained = 0;
    h.TakePowerUp(c.kind, 0.0, nullptr);
    SCOPED_TRACE(c.coins);
    EXPECT_EQ(h.nCoins, c.wantCoins);
    EXPECT_EQ(h.nCoinsUnits, c.wantCoins % 10);
    EXPECT_EQ(h.nCoinsTens, c.wantCoins / 10);
    EXPECT_EQ(h.nHearts, c.wantHearts);
    EXPECT_EQ(g_nHeartsGained, c.wantGained);
  }
  Hero h;
  h.dFood = 900.0;
  h.TakePowerUp(kPowerUpFood, 30.0, nullptr);
  EXPECT_DOUBLE_EQ(h.dFood, 1000.0);  // never past the maximum
}

// Stores the codes as the key dispatcher does.
void Enter(CKezo& h, const char* codes) {
  for (const char* c = codes; *c; ++c) {
    switch (*c) {
      case '1': h.HistoryLeft(); break;
      case '2': h.HistoryUp(); break;
      case '3': h.HistoryRight(); break;
      case '4': h.HistoryDown(); break;
      default: h.HistoryJump(); break;
    }
  }
}

TEST(HeroRules, DeveloperKeySequences) {
  {
    Hero h;
    h.dY = 400.0;
    Enter(h, "15351");  // only the last four count
    h.CheckKeySequences();
    EXPECT_DOUBLE_EQ(h.dJumpVelocity, 40.0);
    EXPECT_DOUBLE_EQ(h.dY, 390.0);
    EXPECT_TRUE(h.fJump && h.fInAir && !h.fOnGround);
    EXPECT_EQ(h.nKeyHistoryCount, 0);
  }
  {
    Hero h;
    h.fOnGround = 0;  // the boost needs the ground
    Enter(h, "5545");
    h.CheckKeySequences();
    EXPECT_DOUBLE_EQ(h.dJumpVelocity, 0.0);
  }
  {
    Hero h;
    h.fGlide = 1;
    Enter(h, "3545");
    h.CheckKeySequences();
    EXPECT_TRUE(h.fDoubleJump && !h.fGlide);
    Enter(h, "5253");
    h.CheckKeySequences();
    EXPECT_TRUE(h.fGlide && !h.fDoubleJump);
  }
  {
    Hero h;
    Enter(h, "2551");
    h.CheckKeySequences();
    EXPECT_EQ(g_fLevelChangeRequest, 1);
    EXPECT_EQ(g_nExitSteps, 1);
    g_fLevelChangeRequest = 0;
  }
  {
    Hero h;
    h.fImmortal = 0;
    Enter(h, "5414");
    h.CheckKeySequences();
    EXPECT_TRUE(h.fImmortal);
    EXPECT_EQ(h.nImmortalTime, 3000000);
    Enter(h, "5414");
    h.CheckKeySequences();
    EXPECT_EQ(h.nImmortalTime, 10);  // entered again: it ends ten ticks later
  }
  {
    Hero h;
    Enter(h, "541");  // too short for any sequence
    h.CheckKeySequences();
    EXPECT_FALSE(h.fImmortal);
    EXPECT_EQ(h.nKeyHistoryCount, 0);
    for (int code : h.nKeyHistory) EXPECT_EQ(code, 0);
  }
  {
    // Every object of the run list is hit with strength 100.
    Hero h;
    Target a(kKindCreature), b(kKindBox);
    CTheGame::ClearRunList();
    CTheGame::WpiszSieDoRun(10, 0, 0, nullptr, 0, &a, 0);
    CTheGame::WpiszSieDoRun(20, 0, 0, nullptr, 0, &b, 0);
    Enter(h, "25154352");
    h.CheckKeySequences();
    CTheGame::ClearRunList();
    ASSERT_EQ(a.hits.size(), 1u);
    ASSERT_EQ(b.hits.size(), 1u);
    EXPECT_DOUBLE_EQ(a.hits[0].second, 100.0);
  }
}

TEST(HeroRules, StompHitsTheCreatureAndADownAttackKillsIt) {
  for (int down : {0, 1}) {
    Hero h;
    Target snake(kKindCreature);
    h.vx = 1.5;
    h.fMonsterContact = h.fStomp = 1;
    h.fDownAttack = down;
    h.fFacingLeft = 1;
    h.o_lpPotwor = &snake;
    h.CollisionWMonsters(kMap);
    ASSERT_EQ(snake.hits.size(), 1u);
    EXPECT_DOUBLE_EQ(snake.hits[0].first, 1.5);
    EXPECT_DOUBLE_EQ(snake.hits[0].second, 5.0);
    EXPECT_EQ(snake.kills, down ? std::vector<double>{-10.0} : std::vector<double>{});
    EXPECT_EQ(h.nHearts, 3);
    EXPECT_FALSE(h.fMonsterContact || h.fStomp || h.fDownAttack);
  }
}

TEST(HeroRules, ACarriedObjectTakesTheBlow) {
  Hero h;
  Target monster(kKindCreature, 90.0), carried(kKindCreature);
  h.dX = 100.0;
  h.dY = 400.0;
  h.vx = 2.0;
  h.fCarry = 1;
  h.o_lpDzwigam = &carried;
  h.dCarryWeight = 3.0;
  h.fMonsterContact = h.fHit = 1;
  h.o_lpPotwor = &monster;
  h.CollisionWMonsters(kMap);
  ASSERT_EQ(carried.throws.size(), 1u);
  EXPECT_DOUBLE_EQ(carried.throws[0].first, 2.0);
  EXPECT_DOUBLE_EQ(carried.throws[0].second, 2.0);
  EXPECT_EQ(h.nHearts, 3);
  EXPECT_TRUE(h.fImmortal);
  EXPECT_EQ(h.nImmortalTime, 70);
  EXPECT_DOUBLE_EQ(h.vx, 8.0);  // away from the monster on the left
  EXPECT_DOUBLE_EQ(h.dX, 108.0);
  EXPECT_DOUBLE_EQ(h.dY, 394.0);
  EXPECT_FALSE(h.fCarry || h.o_lpDzwigam || h.fHit || h.fHurt);
  EXPECT_EQ(g_fRestartLevel, 0);
  EXPECT_EQ(g_fHeartLost, 0);
}

TEST(HeroRules, AMonsterCostsAHeartAndTheRecoveryRestartsTheLevel) {
  Hero h;
  Target monster(kKindCreature, 200.0);
  h.dX = 100.0;
  h.dY = h.dRespawnY = 400.0;
  h.dRespawnX = 64.0;
  h.fSword = h.fDoubleJump = 1;
  h.fMonsterContact = h.fHit = 1;
  h.o_lpPotwor = &monster;
  h.CollisionWMonsters(kMap);
  EXPECT_EQ(h.nHearts, 2);
  EXPECT_EQ(g_fHeartLost, 1);
  EXPECT_TRUE(h.fHurt && h.fJump && h.fInAir);
  EXPECT_DOUBLE_EQ(h.vx, -8.0);
  EXPECT_DOUBLE_EQ(h.dJumpVelocity, 7.0);
  // The immunity counts down from 100: the level restarts at 30, the hero is back one tick later.
  int restartedAt = -1, backAt = -1;
  for (int tick = 0; tick < 110; ++tick) {
    const int before = h.nImmortalTime;
    h.HitRecovery();
    if (g_fRestartLevel && restartedAt < 0) restartedAt = before;
    if (!h.fHit && backAt < 0) backAt = before;
    EXPECT_TRUE(h.fImmortal || tick >= 100) << tick;
  }
  EXPECT_EQ(restartedAt, 30);
  EXPECT_EQ(backAt, 29);
  EXPECT_DOUBLE_EQ(h.dX, 64.0);
  EXPECT_FALSE(h.fSword || h.fDoubleJump);
  EXPECT_DOUBLE_EQ(h.dFood, h.dFoodMax);
  EXPECT_FALSE(h.fImmortal);
  EXPECT_EQ(h.nImmortalTime, 100);
}

TEST(HeroRules, TheLastHeartStartsTheDeathSequenceAndEndsInGameOver) {
  CCamera* const camera = g_lpCamera;
  g_lpCamera = nullptr;  // the view at the level's origin
  Hero h;
  Target monster(kKindCreature, 200.0);
  h.nHearts = 0;
  h.dX = 900.0;  // outside the view box: moved into it
  h.dY = 900.0;
  h.dStartX = 64.0;
  h.dStartY = 440.0;
  h.vx = 1.0;
  h.fMonsterContact = h.fHit = 1;
  h.o_lpPotwor = &monster;
  h.CollisionWMonsters(kMap);
  EXPECT_EQ(h.nHearts, -1);
  EXPECT_DOUBLE_EQ(h.vx, 1.0);  // no knock-back
  EXPECT_TRUE(h.fDying);
  EXPECT_EQ(g_fDying, 1);
  EXPECT_EQ(g_fTransitionRequest, 1);
  EXPECT_DOUBLE_EQ(h.dX, 150.0);
  EXPECT_DOUBLE_EQ(h.dY, 150.0);
  EXPECT_DOUBLE_EQ(h.dRespawnX, 64.0);
  for (int tick = 1; tick < 100; ++tick) h.CollisionWMonsters(kMap);
  EXPECT_FALSE(h.fActive);
  EXPECT_EQ(g_fParkAll, 0);
  h.CollisionWMonsters(kMap);
  EXPECT_EQ(h.nDeathTime, 100);
  EXPECT_EQ(g_fParkAll, 1);
  EXPECT_EQ(g_fDying, 0);
  EXPECT_FALSE(h.fGameOver);
  h.CollisionWMonsters(kMap);
  EXPECT_TRUE(h.fGameOver);
  g_lpCamera = camera;
}

TEST(HeroRules, HungerAndHolesCostAHeartWithTheirSound) {
  Hero h;
  h.fMonsterContact = h.fLoseHeart = h.fHit = 1;
  h.CollisionWMonsters(kMap);
  EXPECT_EQ(h.nHearts, 2);
  EXPECT_TRUE(h.fHurt);
  EXPECT_FALSE(h.fLoseHeart);
  EXPECT_DOUBLE_EQ(h.vx, 0.0);  // no knock-back
  // While immortal nothing is lost.
  Hero immortal;
  immortal.fImmortal = 1;
  immortal.fMonsterContact = immortal.fLoseHeart = 1;
  immortal.CollisionWMonsters(kMap);
  EXPECT_EQ(immortal.nHearts, 3);
}

TEST(HeroRules, CannonAimsShootsAndIsLeft) {
  Hero h;
  CCannon cannon;
  h.fInCannon = 1;
  h.o_lpCannon = &cannon;
  cannon.LightFuse();
  h.WalkRight();
  EXPECT_EQ(cannon.Aim(), 1);
  h.WalkLeft();
  h.WalkLeft();
  EXPECT_EQ(cannon.Aim(), 0);  // held at the first phase
  for (int i = 0; i < 15; ++i) h.WalkRight();
  h.dCarryWeight = 2.0;
  h.OnJumpKey();  // phase 15 of 31: just left of straight up
  EXPECT_DOUBLE_EQ(h.vx, 12.0 * 0.5 * (2.0 * 15.0 / 31.0 - 1.0));
  EXPECT_DOUBLE_EQ(h.dJumpVelocity, 3 * 12.0 - 2.0);
  EXPECT_TRUE(h.fShot && h.fJump && h.fInAir);
  EXPECT_FALSE(h.fInCannon || h.o_lpCannon || cannon.FuseLit());

  Hero sits;
  CCannon other;
  sits.fInCannon = 1;
  sits.o_lpCannon = &other;
  other.LightFuse();
  sits.LeaveCannon();
  EXPECT_FALSE(sits.fInCannon || sits.o_lpCannon || other.FuseLit());
}

TEST(HeroRules, LettingGoOfAFlyingRope) {
  Hero h;
  CFlyingRope rope;
  Target segment(kKindRopeSegment);
  rope.dSpeed = 3.0;
  rope.fFree = 0;
  h.fOnRope = 1;
  h.fOnGround = 0;
  h.o_lpRope = &rope;
  h.o_lpFlyingRope = &segment;
  h.dX = 100.0;
  h.OnJumpKeyStruck();
  EXPECT_DOUBLE_EQ(h.vx, 1.5);
  EXPECT_DOUBLE_EQ(h.dX, 101.5);
  EXPECT_DOUBLE_EQ(h.dJumpVelocity, 24.0);
  EXPECT_EQ(h.nRopeGrabDelay, 15);
  EXPECT_EQ(rope.fFree, 1);  // let go: it swings on by itself
  EXPECT_FALSE(h.fOnRope || h.o_lpRope || h.o_lpFlyingRope);
}

TEST(HeroRules, AttacksTheirPlaceRefuses) {
  Hero h;
  h.fBlockedRight = 1;
  h.HighKick();
  EXPECT_FALSE(h.fHighKick);
  h.fFacingLeft = 1;
  h.HighKick();
  EXPECT_TRUE(h.fHighKick);
  Hero f;
  f.fBlockedLeft = 1;
  f.Flip();  // facing right, the wall behind
  EXPECT_FALSE(f.fFlip);
  f.fBlockedLeft = 0;
  f.Flip();
  EXPECT_TRUE(f.fFlip);
  // In the air only the down attack is possible.
  Hero air;
  air.fOnGround = 0;
  air.fInAir = 1;
  air.Kick();
  air.HighKick();
  air.Flip();
  EXPECT_FALSE(air.fKick || air.fHighKick || air.fFlip);
  air.DownAttack();
  EXPECT_TRUE(air.fDownAttack && air.fAttack);
  EXPECT_DOUBLE_EQ(air.vy, -10.0);
}

}  // namespace
