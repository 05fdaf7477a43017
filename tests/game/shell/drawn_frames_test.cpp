// Frames as the player sees them when ticks and frames do not alternate: several frames
// between two ticks, several ticks between two frames, the in-level menu, the wipes of the
// menu's opening and closing, and the order of the HUD's parts.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/camera.h"
#include "base/globals.h"
#include "frontend/menu_kezo.h"
#include "hero/kezo.h"
#include "objects/obelisk.h"
#include "objects/obelisk_manager.h"
#include "platform/vkeys.h"
#include "scenario.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/menu_requests.h"
#include "texts/draw_texts.h"
#include "vidrane/video.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// Colours of the sample data that nothing else on the screen wears: the hero's body
// (hero.spm), the lit item of the in-level menu and of the options (menu.spm), the scroll
// (misc.spm).
constexpr std::uint32_t kHeroBlue = 0xff3070e0u;
constexpr std::uint32_t kLevelMenuItem = 0xff2060a0u;
constexpr std::uint32_t kOptionsItem = 0xff207050u;
constexpr std::uint32_t kScroll = 0xfff0e0b0u;
constexpr std::uint32_t kSky = 0xff203048u;  // where no plane covers the view

long Count(const Pixels& frame, std::uint32_t colour) { return std::count(frame.begin(), frame.end(), colour); }

int HeroBodyEntries() {
  int n = 0;
  for (int i = 0; i < CTheGame::nIloscDisplay; ++i)
    if (CTheGame::tabDisplay[i].WskNaSpr == g_lpKezo->lpBodySprite) ++n;
  return n;
}

// A level started as a new game starts it: the menu closed by the frame that served it.
bool StartLevel(scenario::Game& game, const char* level) {
  if (!game.Start(level)) return false;
  CloseMenu();
  Video::max_frame_rate = 0;  // frames without waiting for their turns
  return true;
}

TEST(DrawnFrames, EveryFrameUntilTheNextTickShowsTheHeroOnce) {
  scenario::Game game;
  ASSERT_TRUE(StartLevel(game, "LA01"));
  game.Run(3);
  const Pixels first = game.Frame();
  const Pixels second = game.Frame();
  const Pixels third = game.Frame();
  EXPECT_GT(Count(first, kHeroBlue), 20);
  EXPECT_EQ(Count(second, kHeroBlue), Count(first, kHeroBlue));
  EXPECT_TRUE(third == first);  // the same picture
  // Walking for 31 ticks without a frame: one hero, where the hero is now.
  game.Play(scenario::Script("0-30: right"));
  EXPECT_EQ(HeroBodyEntries(), 1);
  const Pixels walked = game.Frame();
  EXPECT_GT(Count(walked, kHeroBlue), 20);
  EXPECT_LT(Count(walked, kHeroBlue), 2 * Count(first, kHeroBlue));
  EXPECT_TRUE(game.Frame() == walked);
  EXPECT_EQ(HeroBodyEntries(), 1);
  EXPECT_EQ(game.Close(), 0);
}

// Escape as the player presses it in a level: the key message, then a tick before the
// frame that ends the transition.
void Escape(scenario::Game& game) {
  OnKeyDown(win::VK_ESCAPE, 0);
  game.Run(1);
  game.Frame();
}

void Press(scenario::Game& game, const char* key) {
  game.Play(scenario::Script(std::string("0: ") + key));
  game.Frame();
  game.Run(1);
  game.Frame();
  for (int t = 0; t < 100 && g_lpMenu->IsSliding(); ++t) {
    game.Run(1);
    game.Frame();
  }
}

TEST(DrawnFrames, EscapeInALevelShowsItsMenuAndTheOptionsAndGoesBackToTheLevel) {
  scenario::Game game;
  ASSERT_TRUE(StartLevel(game, "LA01"));
  game.Run(2);
  const Pixels level = game.Frame();
  Escape(game);
  ASSERT_EQ(g_fMenuMode, 1);
  // Before the next tick and after it: the menu, its first item lit, no hero.
  for (int tick = 0; tick < 2; ++tick) {
    const Pixels menu = game.Frame();
    EXPECT_GT(Count(menu, kLevelMenuItem), 1000) << tick;
    EXPECT_EQ(Count(menu, kHeroBlue), 0) << tick;
    game.Run(1);
  }
  Press(game, "down");
  Press(game, "space");
  ASSERT_EQ(g_lpMenu->m_eScreen, ScreenOptions);
  EXPECT_GT(Count(game.Frame(), kOptionsItem), 1000);
  // Back (the last item), then back to the level: the frames before the game's next tick
  // show the level as the menu covered it.
  Press(game, "down");  // from the options' item, as the level's menu left it
  Press(game, "down");
  Press(game, "space");
  ASSERT_EQ(g_lpMenu->m_eScreen, ScreenLevelExit);
  Escape(game);
  EXPECT_EQ(g_fMenuMode, 0);
  const Pixels back = game.Frame();
  EXPECT_EQ(Count(back, kHeroBlue), Count(level, kHeroBlue));
  EXPECT_EQ(Count(back, kLevelMenuItem), 0);
  game.Run(1);
  EXPECT_GT(Count(game.Frame(), kHeroBlue), 20);
  // The next Escape opens the menu again.
  Escape(game);
  EXPECT_EQ(g_fMenuMode, 1);
  EXPECT_EQ(game.Close(), 0);
}

TEST(DrawnFrames, TheMenuOpensAndClosesThroughItsTransitionWhenATickComesFirst) {
  scenario::Game game;
  game.ShowTransitions(true);
  ASSERT_TRUE(StartLevel(game, "LA01"));
  game.Run(2);
  game.Frame();
  for (int opened : {1, 0}) {
    for (int f = 0; f < 40 && Video::transition_running(); ++f) game.Frame();
    ASSERT_FALSE(Video::transition_running());
    Escape(game);
    EXPECT_EQ(g_fMenuMode, opened);
    EXPECT_TRUE(Video::transition_running()) << opened;
  }
  EXPECT_EQ(game.Close(), 0);
}

// The scroll of an obelisk or of the old native covers the texts and is hidden by the menu.
TEST(DrawnFrames, TheScrollsComeAfterTheTextsAndNotOverTheMenu) {
  scenario::Game game;
  ASSERT_TRUE(StartLevel(game, "POMI01"));
  ASSERT_NE(g_lpObeliskManager->Obelisk(), nullptr);
  for (int t = 0; t < 5; ++t) {  // by the obelisk, which the level then builds
    g_lpKezo->PlaceAt(2140, 440);
    g_lpKezo->vx = g_lpKezo->vy = 0.0;
    g_lpCamera->JumpTo(2140 - 160, 440 - 120);
    game.Run(1);
  }
  // A picture text centred on the view, in the hero's colour (nothing runs the texts in
  // the game yet: its Run is called here).
  g_lpKezo->fInCannon = 1;  // the hero out of sight
  game.Run(1);
  g_lpDrawTexts->SetText(1, "", 100, g_lpKezo->lpBodySprite, 0);
  g_lpDrawTexts->Run();
  const long text = Count(game.Frame(), kHeroBlue);
  EXPECT_GT(text, 20);
  g_lpObeliskManager->Obelisk()->m_fShowing = 1;
  const Pixels scroll = game.Frame();
  EXPECT_GT(Count(scroll, kScroll), 10000);
  EXPECT_EQ(Count(scroll, kHeroBlue), 0);
  Escape(game);
  game.Run(1);
  EXPECT_EQ(Count(game.Frame(), kScroll), 0);
  g_lpObeliskManager->Obelisk()->m_fShowing = 0;
  EXPECT_EQ(game.Close(), 0);
}

// At LA02's exit, in its bottom-right corner, the view stops at the level's edges.
TEST(DrawnFrames, TheViewStopsAtTheLevelsRightAndBottomEdges) {
  scenario::Game game;
  ASSERT_TRUE(StartLevel(game, "LA02"));
  EXPECT_EQ(Count(game.Frame(), kSky), 0);
  for (int t = 0; t < 120; ++t) {
    g_lpKezo->PlaceAt(870, 440);
    g_lpKezo->vx = g_lpKezo->vy = 0.0;
    game.Run(1);
  }
  const scenario::State s = game.Read();
  // The objects' plane ends at 1024 (the ground's last tile) and 480.
  EXPECT_EQ(s.cameraX, 1024 - Video::width);
  EXPECT_EQ(s.cameraY, 480 - Video::height);
  EXPECT_EQ(Count(game.Frame(), kSky), 0);
  EXPECT_EQ(game.Close(), 0);
}

// The load-game list shows each slot's progress box whole, inside the screen's right edge;
// the credits read as light letters.
TEST(DrawnFrames, TheSlotDigitsStandInsideTheScreenAndTheCreditsAreLight) {
  scenario::Game game;
  ASSERT_TRUE(game.Start(""));
  Video::max_frame_rate = 0;
  game.Run(2);
  Press(game, "down");
  Press(game, "space");
  ASSERT_EQ(g_lpMenu->m_eScreen, ScreenLoadGame);
  const Frame* digit = g_lpMenu->MenuSprite("MenuSprGameA")->frame_at(0);
  ASSERT_NE(digit, nullptr);
  const std::uint32_t border = digit->pixels[0];  // the box's top-left corner
  const Pixels list = game.Frame();
  long inside = 0, atTheEdge = 0;
  for (int y = 60; y < 150; ++y)
    for (int x = 240; x < Video::width; ++x)
      if (list[static_cast<std::size_t>(y * Video::width + x)] == border) ++(x >= Video::width - 8 ? atTheEdge : inside);
  EXPECT_GT(inside, 3 * 2 * 16);  // three boxes, each with its top and bottom border
  EXPECT_EQ(atTheEdge, 0);
  for (int i = 0; i < 3; ++i) Press(game, "down");
  Press(game, "space");
  for (int i = 0; i < 3; ++i) Press(game, "down");
  Press(game, "space");
  ASSERT_EQ(g_lpMenu->m_eScreen, ScreenCredits);
  EXPECT_GT(Count(game.Frame(), 0xfff0f0f0u), 2000);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
