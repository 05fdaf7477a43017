// The hedgehog: the end of a watch by where the hero is, its charge's speed, and its
// spikes, which hurt as a nut and are gone while it is stunned.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "creatures/hedge_hog.h"
#include "../map_probe.h"
#include "creatures_test_support.h"

namespace {

using creatures_test::CreatureOf;

class HedgeHogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("PONU01"));
    level_play::HeroOutOfPlay();
    const int record = level_play::RecordsOf("HedgeHog").at(0);
    for (int i = 0; i < 300 && !hog; ++i) {
      level_play::MoveHero(game, 2100, 440, 1);
      hog = CreatureOf<CHedgeHog>(record);
    }
    ASSERT_NE(hog, nullptr);
  }
  scenario::Game game;
  CHedgeHog* hog = nullptr;
};

TEST_F(HedgeHogs, EndsAWatchByWhereTheHeroIs) {
  const struct {
    double ahead;  // along its facing
    double above;
    int charges;
    int turns;
  } cases[] = {{100, -40, 1, 0}, {150, -40, 0, 0}, {-150, -40, 0, 1}, {-100, -40, 0, 0}, {100, 100, 0, 0}};
  for (const auto& c : cases) {
    const int left = hog->fFaceLeft;
    const double hx = hog->x + (left ? -c.ahead : c.ahead);
    const double hy = hog->y - c.above;
    level_play::MoveHero(game, hx, hy, 1);
    hog->fWatching = 1;
    hog->fAttacking = 0;
    hog->nFrame = 2 * 4 + 1;  // past two cycles of its four-frame watch sprite
    level_play::MoveHero(game, hx, hy, 1);
    EXPECT_EQ(hog->fWatching, 0) << c.ahead << " " << c.above;
    EXPECT_EQ(hog->fAttacking, c.charges) << c.ahead << " " << c.above;
    EXPECT_EQ(hog->fFaceLeft != left, c.turns != 0) << c.ahead << " " << c.above;
    hog->fAttacking = 0;
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(HedgeHogs, ChargesAtItsSpeedTimesTheAttackAcceleration) {
  const double hx = hog->x + (hog->fFaceLeft ? -100 : 100);
  level_play::MoveHero(game, hx, 440, 1);
  hog->fWatching = 1;
  hog->nFrame = 9;
  double fastest = 0.0;
  for (int i = 0; i < 12; ++i) {
    level_play::MoveHero(game, hx, 440, 1);
    if (hog->fAttacking) fastest = std::max(fastest, std::abs(hog->vx));
  }
  EXPECT_DOUBLE_EQ(fastest, hog->dSpeed * hog->dAttackAcceleration);
  EXPECT_DOUBLE_EQ(fastest, 1.5);
  EXPECT_TRUE(test_frames::Save(game, "hedgehog_charges"));
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(HedgeHogs, ItsSpikesHurtAsANutExceptWhileItIsStunned) {
  level_play::MapProbe back(0, 0);
  back.Enter();
  const auto touch = [&] {
    back.MoveTo(static_cast<int>(hog->x), static_cast<int>(hog->y) - 14);
    level_play::MoveHero(game, 1900, 440, 1);
    return back.actor;
  };
  CTheGame* found = touch();
  ASSERT_EQ(found, hog->lpSpikeOwner);
  EXPECT_EQ(found->GetFlags(), kKindHarms);
  EXPECT_EQ(hog->Hit(0.0, 5.0), 2);
  int recovered = 0;
  for (int i = 0; i < 400 && hog->fStunned; ++i) {
    found = touch();
    if (!hog->fStunned) {
      recovered = 1;
      EXPECT_EQ(found, hog->lpSpikeOwner);  // back on the tick it recovers
    } else if (found) {
      EXPECT_EQ(found, hog);  // its body only, to be picked up
    }
  }
  EXPECT_EQ(recovered, 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
