// The real game, headless: start, modes, the tick's order, game over, and its frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "base/camera.h"
#include "base/globals.h"
#include "creatures/snake_manager.h"
#include "frontend/menu_kezo.h"
#include "game_key.h"
#include "hero/kezo.h"
#include "platform/window.h"
#include "scenario.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/startup_config.h"
#include "sound/sound_ruler.h"
#include "sound/splayer.h"
#include "test_support.h"
#include "vidrane/cmanager.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {

TEST(GameRun, StartsOnALevelWithItsHudSpritesAndCollisionMaps) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  const scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Game);
  EXPECT_EQ(s.level, "LA01");
  EXPECT_EQ(s.heroX, 64.0);
  EXPECT_EQ(s.heroY, 440.0);
  ASSERT_NE(g_lpKezoApp, nullptr);
  const CKezoApp& app = *g_lpKezoApp;
  for (Sprite* sprite : {app.m_lpSprLoadingScreen, app.m_lpSprSerce, app.m_lpSprKursorMyszy, app.m_lpSprBlackSquare,
                         app.m_lpSprCyferki, app.m_lpSprSecretDescription, app.m_lpSprSecretDigits,
                         app.m_lpSprSecretSlash, app.m_lpSprFoodBar}) {
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->phases, 0) << sprite->name;
  }
  EXPECT_GT(app.m_lpSprSerce->phases, 32);
  EXPECT_EQ(app.m_lpSprCyferki->phases, 10);
  EXPECT_EQ(app.m_lpSprFoodBar->phases, 101);
  for (Cmanager* map : {g_lpPlatformMap, g_lpActorMap}) {
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->screen()->width(), 960);
    EXPECT_EQ(map->screen()->height(), 600);
  }
  EXPECT_EQ(game.Close(), 0);
}

// The flag starts at 0, so a query that fails reads as "not held off". The game holds the saver
// off by having the system count one as already running, which is why this query can tell.
BOOL ScreenSaverHeldOff() {
  BOOL running = 0;
  win::SystemParametersInfo(win::SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  return running;
}

TEST(GameRun, ClosingWritesTheSettingsOnceAndLetsTheScreenSaverRun) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  EXPECT_TRUE(ScreenSaverHeldOff());
  // The globals change while the game runs, after Start, so the registry can match them only if
  // Close writes the current values and not those present at the start.
  g_nMusicVolume = 2;
  g_nFxVolume = 8;
  g_fLowDetails = 1;
  EXPECT_EQ(game.Close(), 0);
  EXPECT_FALSE(ScreenSaverHeldOff());
  EXPECT_EQ(game_key::Number("Music Volume"), 2u);
  EXPECT_EQ(game_key::Number("FX Volume"), 8u);
  EXPECT_EQ(game_key::Number("Low Details"), 1u);
  // The application is gone: a later close request writes nothing and posts no quit.
  game_key::SetNumber("Music Volume", 9);
  // Close has already used up the first-close flag, so the WM_CLOSE sent next takes the path of a
  // repeated request. The 9 stored above differs from the 2 in g_nMusicVolume, which makes a
  // second write of the settings visible.
  EXPECT_EQ(g_fFirstClose, 0);
  MainWndProc(nullptr, win::WM_CLOSE, 0, 0);
  win::MSG msg;
  EXPECT_FALSE(win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));
  EXPECT_EQ(game_key::Number("Music Volume"), 9u);
  // Globals outlive the scenario, so the detail setting is put back for the tests that follow in
  // this process.
  g_fLowDetails = 0;
}

TEST(GameRun, InitAgainCreatesNoSecondSingleton) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // Ticks are run first so that the tick count has moved on; the zero expected after the second
  // Init then shows a reset and not just an untouched counter.
  game.Run(3);
  // Only addresses are compared: a singleton built again while the old one still exists would get
  // a different one.
  const void* before[] = {g_lpKezo, g_lpMenu, g_lpCamera, g_lpMap, g_lpWalker, g_lpShadow, g_lpSnakeManager,
                          g_lpHoleManager, g_lpPlatformMap, g_lpActorMap, g_lpKezoApp->m_lpSprSerce};
  g_lpKezoApp->Init();
  const void* after[] = {g_lpKezo, g_lpMenu, g_lpCamera, g_lpMap, g_lpWalker, g_lpShadow, g_lpSnakeManager,
                         g_lpHoleManager, g_lpPlatformMap, g_lpActorMap, g_lpKezoApp->m_lpSprSerce};
  for (std::size_t i = 0; i < std::size(before); ++i) EXPECT_EQ(before[i], after[i]) << i;
  EXPECT_EQ(g_nTickCount, 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, TheMenuComesFirstAndWaitsOverTheMap) {
  scenario::Game game;
  // An empty level name starts the game the way a player meets it, in the menu. The map level
  // behind it is checked only after two ticks have run.
  ASSERT_TRUE(game.Start(""));
  EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
  game.Run(2);
  const scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Menu);
  EXPECT_EQ(s.level, "MAPMAIN");
  EXPECT_EQ(g_lpMenu->m_eScreen, ScreenMain);
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, TicksDuringTheIntroAreNotCounted) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // The count is taken as a base because Start may already have run ticks. Three ticks under the
  // intro must add 0, and three after it exactly 3.
  const int ticks = g_nTickCount;
  g_fIntro = 1;
  game.Run(3);
  EXPECT_EQ(g_nTickCount, ticks);
  g_fIntro = 0;
  game.Run(3);
  EXPECT_EQ(g_nTickCount, ticks + 3);
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, ALevelSwitchIsServedBeforeAReturnToTheMapAndEndsIt) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // Both requests are pending for the same tick. If the map return were served first, or left
  // standing after the switch, the mode would not be Game with g_fGoToMap at 0.
  fLevelNext = 1;  // level 1 again, LA01
  g_fGoToMap = 1;
  game.Run(1);
  scenario::State s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Game);
  EXPECT_EQ(s.level, "LA01");
  EXPECT_EQ(g_fGoToMap, 0);
  // The same flag without a level switch does lead to the map, so the first half passed because of
  // the order and not because the flag has no effect.
  g_fGoToMap = 1;
  game.Run(1);
  s = game.Read();
  EXPECT_EQ(s.mode, scenario::Mode::Map);
  EXPECT_EQ(s.level, "MAPMAIN");
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, ShakeStaysWithinSixAndDecaysByHalfAPixel) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // The start value lies above the limit of 6 on purpose: one tick must already bring it within
  // range. Hold then keeps the shake going for kHoldTicks ticks, and the bounds are checked after
  // each.
  g_dShakeX = 6.5;
  g_lpCamera->Hold();
  for (int t = 0; t < CCamera::kHoldTicks; ++t) {
    game.Run(1);
    EXPECT_LE(std::fabs(g_dShakeX), 6.0);
    EXPECT_LE(std::fabs(g_dShakeY), 6.0);
  }
  game.Run(20);  // the hold is over and the shake has died down
  ASSERT_FALSE(g_lpCamera->IsHolding());
  // With the hold over, one tick takes half a pixel off each axis: 2.0 becomes 1.5, while 0.3 is
  // less than a full step and stops at 0.0 instead of swinging to -0.2.
  g_dShakeX = 2.0;
  g_dShakeY = 0.3;
  game.Run(1);
  EXPECT_EQ(g_dShakeX, 1.5);
  EXPECT_EQ(g_dShakeY, 0.0);
  // The view is the negated sum of camera and shake, so a camera moving right shifts the drawn
  // world left. The exact comparison needs both terms to come from the same tick.
  EXPECT_EQ(g_dViewX, -(g_dShakeX + g_dCameraX));
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, WhileTheHeroIsHitTheViewStays) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  g_lpKezo->fHit = g_lpKezo->fHurt = 1;  // knocked back: not yet back at the respawn point
  const double viewX = g_dViewX;
  // A jump of 300 pixels gives the camera something to follow; without it an unchanged view would
  // prove nothing. Once the flags are cleared, the same distance must move the view.
  g_lpKezo->PlaceAt(g_lpKezo->dX + 300, g_lpKezo->dY);
  game.Run(5);
  EXPECT_EQ(g_dViewX, viewX);
  g_lpKezo->fHit = g_lpKezo->fHurt = 0;
  game.Run(5);
  EXPECT_NE(g_dViewX, viewX);
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, EscapeAsksForTheMenuOnlyWhereItMay) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // All three request flags are cleared so that each one seen later comes from a key press in this
  // test. OnKeyDown is called directly with no tick between, so no transition can start and alter
  // them.
  g_fTransitionRequest = g_fOpenMenuAfterTransition = g_fCloseMenuAfterTransition = 0;
  g_fHeartLost = 1;
  OnKeyDown(win::VK_ESCAPE, 0);
  EXPECT_EQ(g_fTransitionRequest, 0);
  g_fHeartLost = 0;
  // The main menu has nothing to go back to, so Escape is ignored there, whereas on the level-exit
  // screen it asks for the menu to close.
  g_lpMenu->m_eScreen = ScreenMain;
  OnKeyDown(win::VK_ESCAPE, 0);
  EXPECT_EQ(g_fTransitionRequest, 0);
  g_lpMenu->m_eScreen = ScreenLevelExit;
  OnKeyDown(win::VK_ESCAPE, 0);
  EXPECT_EQ(g_fTransitionRequest, 1);
  EXPECT_EQ(g_fCloseMenuAfterTransition, 1);
  g_fTransitionRequest = 0;
  g_lpMenu->m_eScreen = ScreenNone;
  // With no menu open, another key must not raise the request; only then does Escape ask for the
  // menu to open.
  OnKeyDown('A', 0);
  EXPECT_EQ(g_fTransitionRequest, 0);
  OnKeyDown(win::VK_ESCAPE, 0);
  EXPECT_EQ(g_fOpenMenuAfterTransition, 1);
  EXPECT_EQ(g_fTransitionDone, 0);
  // The screen is set back to none before the game closes, as the opening asked for above was
  // never carried out by a tick.
  g_lpMenu->m_eScreen = ScreenNone;
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, HeldWalkKeysWalkTheHeroAndTheCameraFollows) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  const scenario::State before = game.Read();
  game.Play(scenario::Script("0: right"));
  // Bit 0x2 stands for the held key and 0x100 for its first step, giving 0x102. The next script
  // goes on holding the key, so its last step reads 0x2 alone.
  EXPECT_EQ(g_nInputWord, 0x102);  // right held, and struck
  game.Play(scenario::Script("0-58: right"));
  EXPECT_EQ(g_nInputWord, 0x2);  // each step has only its own bits
  const scenario::State after = game.Read();
  EXPECT_GT(after.heroX, before.heroX + 100.0);
  EXPECT_GT(after.cameraX, before.cameraX);
  EXPECT_EQ(game.Close(), 0);
}

TEST(GameRun, TheDetailKeyTogglesTheDetailSetting) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // The setting is a global that may start either way, so the test compares with the opposite of
  // what it finds. This relies on it being 0 or 1.
  const int before = g_fLowDetails;
  game.Play(scenario::Script("1: f2"));
  game.Run(2);
  EXPECT_EQ(g_fLowDetails, !before);
  EXPECT_EQ(game.Close(), 0);
}

// Game over: the "GameOver" tune is heard out on the music source (the level's looping music
// stopped), then the main menu comes over the map, the game-over flag clear for the next game.
TEST(GameOver, PlaysItsTuneThenOpensTheMainMenuWithItsFlagClear) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  // With sound off the wait for the tune is skipped, and the tick count below would fail for a
  // reason unrelated to game over.
  ASSERT_TRUE(KezoSoundRuler::IsSoundOn());
  const void* hero = g_lpKezo;
  g_lpKezo->fGameOver = 1;  // the end of the death sequence
  const std::uint64_t start = SPlayer::Current()->TicksPlayed();
  // The whole sequence fits into this one tick: the wait for the tune, the return to the map and
  // the opening of the menu. The sound player's ticks therefore advance far more than the game's.
  game.Run(1);
  // The tune (1.5 s of the sample data) is heard out, counted in ticks of sound in this
  // headless run; a looping tune would not be waited for.
  EXPECT_GE(SPlayer::Current()->TicksPlayed() - start, 50u);
  EXPECT_EQ(g_fGameOver, 0);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
  EXPECT_EQ(g_lpMenu->m_eScreen, ScreenMain);
  EXPECT_EQ(g_lpKezoApp->m_fMapMode, 1);
  // The hero object is reused for the next game, not rebuilt, so its own game-over flag has to be
  // cleared as well as the global one.
  EXPECT_EQ(g_lpKezo, hero);
  EXPECT_EQ(g_lpKezo->fGameOver, 0);
  EXPECT_EQ(game.Close(), 0);
}

// Gives three frames: at the start, after the script and ten ticks into a camera hold. If the
// level does not start the list is empty, which the caller's size checks catch.
std::vector<std::vector<std::uint32_t>> PlayAndDraw() {
  scenario::Game game;
  std::vector<std::vector<std::uint32_t>> frames;
  if (!game.Start("LA01")) return frames;
  frames.push_back(game.Frame());
  // The detail key is struck twice, at steps 5 and 12, so the setting ends as it began and the
  // second run does not inherit a changed one.
  game.Play(scenario::Script("0-4: right\n5: f2\n6-9: right\n12: f2"));
  frames.push_back(game.Frame());
  g_lpCamera->Hold();
  game.Run(10);
  frames.push_back(game.Frame());
  game.Close();
  return frames;
}

TEST(Determinism, TwoRunsOfOneScenarioDrawTheSameFrames) {
  const auto first = PlayAndDraw();
  const auto second = PlayAndDraw();
  // Two empty lists would compare as equal, so the sizes are asserted before the frames.
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  // Whole frames are compared inside EXPECT_TRUE so that a mismatch prints the frame's number and
  // not every pixel.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "frame " << i;
  // The frames show the level, not an empty screen.
  std::set<std::uint32_t> colours(first[0].begin(), first[0].end());
  EXPECT_GT(colours.size(), 3u);
}

}  // namespace
