// The hero among the level's objects on its second test level: a stomp on the snake
// bounces it (higher with the jump key held), walking into the snake costs a heart and
// starts the immortality blink, the last heart lost runs the death sequence into game over
// and the menu, the power-up row gives what each kind gives, a hundred coins buy a heart,
// a developer key sequence typed on the keys, and the exit marker ends the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/globals.h"
#include "hero_scenario.h"
#include "shell/frame_draw.h"

using namespace hero_test;

namespace {

constexpr double kPenX = 960.0;  // inside the snake's pen, left of the snake
constexpr double kBeforePen = 720.0;  // the snake is built as it comes into the band beyond the view

CTheGame* FindSnake() {
  for (int i = 0; i < CTheGame::nIloscRun; ++i) {
    CTheGame* o = CTheGame::tabRun[i].lpObject;
    if (o && (o->GetFlags() & (kKindCreature | kKindAttacked)) && o != g_lpKezo) return o;
  }
  return nullptr;
}

// Starts the level with the snake in the run list and the hero in its pen, left of it.
CTheGame* StartAtThePen(scenario::Game& game) {
  StartOnGround(game, kBeforePen, kObjectsLevel);
  CTheGame* snake = FindSnake();
  if (!snake) return nullptr;
  Hero().PlaceAt(kPenX, kGroundY);
  Hold(game, "", 10);
  return snake;
}

// Drops the hero onto the snake from above with the keys held; the highest point of the
// bounce, or the start height when there was no bounce.
double BounceOffSnake(scenario::Game& game, const std::string& keys, CTheGame*& snake) {
  snake = StartAtThePen(game);
  if (!snake) return 0.0;
  CKezo& h = Hero();
  for (int t = 0; t < 5; ++t) {
    h.PlaceAt(snake->x, snake->y - 40.0);
    h.vx = h.vy = 0.0;
    Hold(game, "", 1);
  }
  const double start = h.dY;
  bool rose = false;
  double top = h.dY;
  for (int t = 0; t < 80 && game.Running(); ++t) {
    Hold(game, keys, 1);
    if (h.vy > 0.0) rose = true;
    if (rose) top = std::min(top, h.dY);
    if (rose && h.fOnGround) break;
  }
  return rose ? top : start;
}

TEST(HeroContacts, AStompStunsTheSnakeAndBouncesTheHero) {
  double plain = 0.0, held = 0.0;
  {
    scenario::Game game;
    CTheGame* snake = nullptr;
    const double ground = kGroundY;
    plain = BounceOffSnake(game, "", snake);
    ASSERT_NE(snake, nullptr);
    EXPECT_LT(plain, ground - 40.0) << "no bounce off the snake";
    EXPECT_EQ(Hero().nHearts, 3);  // a stomp costs nothing
    SaveFrame(game, "stomp");
    EXPECT_EQ(game.Close(), 0);
  }
  {
    scenario::Game game;
    CTheGame* snake = nullptr;
    held = BounceOffSnake(game, "jump", snake);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(Hero().nHearts, 3);
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_LT(held, plain) << "the jump key gives the full jump power";
}

TEST(HeroContacts, WalkingIntoTheSnakeCostsAHeartAndStartsTheBlink) {
  scenario::Game game;
  ASSERT_NE(StartAtThePen(game), nullptr);
  CKezo& h = Hero();
  const int walked = HoldWhile(game, "right", 200, [&] { return h.nHearts == 3; });
  ASSERT_LT(walked, 200) << "the snake never touched the hero";
  EXPECT_EQ(h.nHearts, 2);
  EXPECT_EQ(g_fHeartLost, 1);
  EXPECT_TRUE(h.fImmortal);
  EXPECT_TRUE(h.fHit);
  const double sparkle = h.dSparkleDX;
  Hold(game, "", 2);
  EXPECT_NE(h.dSparkleDX, sparkle) << "the sparkle moves while immortal";
  SaveFrame(game, "hurt");
  // Back at the respawn point once the immunity has run down to 29. At 30 the restart's
  // transition empties the lost heart first, and the level waits for it.
  const int ticksBefore = g_nTickCount;
  const int frames = HoldWhile(game, "", 250, [&] { return h.fHit != 0; });
  EXPECT_LT(g_nTickCount - ticksBefore, frames) << "the level ran on while the heart emptied";
  EXPECT_FALSE(h.fHit);
  EXPECT_DOUBLE_EQ(h.dX, h.dRespawnX);
  EXPECT_DOUBLE_EQ(h.dY, h.dRespawnY);
  EXPECT_EQ(h.nHearts, 2);
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroContacts, WhileImmortalTheSnakeDoesNotHurtAndAPunchKillsIt) {
  scenario::Game game;
  CTheGame* snake = StartAtThePen(game);
  ASSERT_NE(snake, nullptr);
  CKezo& h = Hero();
  h.fImmortal = 1;
  h.nImmortalTime = 1500;
  HoldWhile(game, "right", 200, [&] { return snake->x - h.dX > 24.0; });
  Hold(game, "", 3);
  EXPECT_EQ(h.nHearts, 3);
  EXPECT_FALSE(h.fHit);
  HoldWhile(game, "punch", 30, [&] { return !snake->fDead; });
  EXPECT_TRUE(snake->fDead) << "the punch's mask never met the snake";
  EXPECT_EQ(h.nHearts, 3);
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroContacts, TheLastHeartLostEndsInGameOverAndTheMenu) {
  scenario::Game game;
  ASSERT_NE(StartAtThePen(game), nullptr);
  CKezo& h = Hero();
  h.nHearts = 0;
  HoldWhile(game, "right", 200, [&] { return h.nHearts == 0; });
  ASSERT_EQ(h.nHearts, -1);
  EXPECT_TRUE(h.fDying);
  SaveFrame(game, "dying");
  const int ticks = HoldWhile(game, "", 400, [&] { return game.Read().mode == scenario::Mode::Game; });
  EXPECT_GT(ticks, 100) << "the death sequence runs its hundred ticks first";
  EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroContacts, ThePowerUpRowGivesWhatEachKindGives) {
  scenario::Game game;
  StartOnGround(game, 64.0, kObjectsLevel);
  CKezo& h = Hero();
  ASSERT_EQ(h.nHearts, 3);
  ASSERT_EQ(h.nHeartBank, 3);
  const double food = h.dFood = h.dFoodMax * 0.5;
  HoldWhile(game, "right", 600, [&] { return h.dX < 740.0; });
  // coin 1; a heart above the bank gives 5 coins, three give 15; then the bank grows.
  EXPECT_EQ(h.nCoins, 21);
  EXPECT_EQ(h.nCoinsTens, 2);
  EXPECT_EQ(h.nCoinsUnits, 1);
  EXPECT_EQ(h.nHearts, 3);
  EXPECT_EQ(h.nHeartBank, 4);
  EXPECT_TRUE(h.fImmortal);
  EXPECT_FALSE(h.fDoubleJump);  // the glide taken after it replaced it
  EXPECT_TRUE(h.fGlide);
  EXPECT_TRUE(h.fSword);
  EXPECT_GT(h.dFood, food);
  Hold(game, "", 1);
  SaveFrame(game, "hud_after_pickups");
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroContacts, TheHundredthCoinBuysAHeart) {
  scenario::Game game;
  StartOnGround(game, 64.0, kObjectsLevel);
  CKezo& h = Hero();
  h.nCoins = 99;
  h.nHearts = 2;
  HoldWhile(game, "right", 200, [&] { return h.nCoins == 99; });
  EXPECT_EQ(h.nCoins, 0);
  EXPECT_EQ(h.nHearts, 3);
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroContacts, ADeveloperKeySequenceTypedOnTheKeys) {
  scenario::Game game;
  StartOnGround(game, 64.0, kObjectsLevel);
  CKezo& h = Hero();
  ASSERT_FALSE(h.fGlide);
  // Jump, up, jump, right, then the second fire key: the glide.
  for (const char* key : {"jump", "up", "jump", "right"}) {
    Hold(game, key, 1);
    Hold(game, "", 1);
  }
  EXPECT_EQ(h.nKeyHistoryCount, 4);
  Hold(game, "space", 1);
  EXPECT_TRUE(h.fGlide);
  EXPECT_EQ(h.nKeyHistoryCount, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(HeroContacts, TheExitMarkerEndsTheLevel) {
  scenario::Game game;
  StartOnGround(game, 1700.0, kObjectsLevel);
  CKezo& h = Hero();
  g_fLevelChangeRequest = 0;
  HoldWhile(game, "right", 200, [&] { return !h.fLeavingLevel; });
  EXPECT_TRUE(h.fLeavingLevel);
  EXPECT_EQ(g_fLevelChangeRequest, 1);
  EXPECT_EQ(g_nExitSteps, 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
