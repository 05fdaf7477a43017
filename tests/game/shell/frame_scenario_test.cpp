// The frames of the real game: the intro and the outro, the heads-up display, the
// transition of a lost heart, and a level's frame with its planes, objects and shadows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../test_frames.h"
#include "base/globals.h"
#include "base/shadow.h"
#include "hero/kezo.h"
#include "scenario.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/music_choice.h"
#include "shell/slide_show.h"
#include "sound/sound_ruler.h"
#include "test_support.h"
#include "vidrane/video.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// Frames drawn until the slide show ends (at most limit).
int FramesUntilTheShowEnds(scenario::Game& game, int limit) {
  int frames = 0;
  while (g_fIntro && frames < limit) {
    game.Frame();
    ++frames;
  }
  return frames;
}

// Whether the pictures differ anywhere in the box around screen point (x, y).
bool Differs(const Pixels& a, const Pixels& b, int x, int y, int half = 8) {
  for (int row = y - half; row < y + half; ++row)
    for (int col = x - half; col < x + half; ++col)
      if (a[static_cast<std::size_t>(row * Video::width + col)] != b[static_cast<std::size_t>(row * Video::width + col)])
        return true;
  return false;
}

TEST(SlideShows, TheIntroHoldsEachSlideItsFramesAndDelayThenTheGameTicks) {
  scenario::Game game;
  game.ShowIntro(true);
  ASSERT_TRUE(game.Start(""));
  Video::max_frame_rate = 0;  // the show's hundreds of frames without waiting for their turns
  // Intro.ini: three slides of 4 frames, delay 70, the first held twice as long; Start drew
  // the first frame.
  EXPECT_EQ(1 + FramesUntilTheShowEnds(game, 1000), (4 + 140) + (4 + 70) + (4 + 70));
  const int ticks = g_nTickCount;
  game.Run(2);
  EXPECT_EQ(g_nTickCount, ticks + 2);
  EXPECT_EQ(game.Close(), 0);
}

TEST(SlideShows, TheOutroScrollsItsTextAndEndsInTheMainMenuOnTheMap) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  game.Run(2);
  Video::max_frame_rate = 0;
  RequestOutro();
  const int ticks = g_nTickCount;
  game.Run(3);  // the show holds the game
  EXPECT_EQ(g_nTickCount, ticks);
  bool scrolled = false;
  bool outro = false;
  int frames = 0;
  while (g_fIntro && frames < 5000) {
    game.Frame();
    ++frames;
    if (Slides().scroll && Slides().scrollRunning && Slides().scrollY < 200.0f) scrolled = true;
    outro = outro || g_fOutro;
  }
  EXPECT_TRUE(scrolled);
  EXPECT_TRUE(outro);
  EXPECT_EQ(g_fOutro, 0);  // the main menu's map load ends it
  // Outro.ini: three slides of 4 frames, delay 70; the last one holds while the text scrolls.
  EXPECT_GT(frames, 3 * 74);
  EXPECT_EQ(g_fIntro, 0);
  EXPECT_EQ(game.Read().mode, scenario::Mode::Menu);
  EXPECT_EQ(g_lpKezoApp->m_fMapMode, 1);
  EXPECT_EQ(Slides().scroll, nullptr);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Hud, HeartsFillTheRowUpToTheBankWithEmptySlots) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  game.Run(2);
  game.Frame();  // no tick follows: the frames below show the same objects, differing in the HUD
  CKezoApp& app = *g_lpKezoApp;
  g_lpKezo->nHearts = app.m_nHeartsShown = 3;
  g_lpKezo->nHeartBank = 3;
  const Pixels three = game.Frame();
  g_lpKezo->nHeartBank = 5;
  const Pixels five = game.Frame();
  for (int x : {20, 40, 60, 120}) EXPECT_FALSE(Differs(three, five, x, 20)) << x;
  for (int x : {80, 100}) EXPECT_TRUE(Differs(three, five, x, 20)) << x;  // two empty slots
  app.m_nHeartsShown = 2;
  const Pixels two = game.Frame();
  EXPECT_TRUE(Differs(five, two, 60, 20));  // the third slot now empty
  EXPECT_FALSE(Differs(five, two, 80, 20));
  EXPECT_EQ(game.Close(), 0);
}

TEST(Hud, ALostHeartEmptiesThroughATransitionThatHoldsTheGame) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  game.Run(2);
  g_lpKezo->nHearts = 2;
  g_lpKezoApp->m_nHeartsShown = 3;
  g_fHeartLost = 1;
  g_fTransitionRequest = 1;
  game.Frame();
  EXPECT_EQ(g_fTransitionRequest, 0);
  EXPECT_EQ(g_fTransitionRunning, 1);
  const int ticks = g_nTickCount;
  game.Run(3);
  EXPECT_EQ(g_nTickCount, ticks);
  int frames = 0;
  while (g_fTransitionRunning && frames < 200) {
    game.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 64);  // frames 0 to 32 of the heart, half a frame per drawn frame
  EXPECT_EQ(g_lpKezoApp->m_nHeartsShown, 2);
  EXPECT_EQ(g_fHeartLost, 0);  // and the level came back through black
  EXPECT_EQ(g_fTransitionDone, 0);
  game.Run(2);
  EXPECT_EQ(g_nTickCount, ticks + 2);
  EXPECT_EQ(game.Close(), 0);
}

TEST(Hud, ALevelFrameShowsPlanesObjectsShadowsAndTheHud) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  game.Play(scenario::Script("0-9: right"));
  game.Frame();
  game.Run(1);
  ASSERT_NE(g_lpShadow, nullptr);
  ASSERT_NE(g_lpShadow->ShadowSprite(), nullptr);
  int shadows = 0;
  for (int i = 0; i < CTheGame::nIloscDisplay; ++i)
    if (CTheGame::tabDisplay[i].WskNaSpr == g_lpShadow->ShadowSprite()) ++shadows;
  EXPECT_GT(shadows, 0);  // at least the hero's, on the ground it stands on
  const std::string file = test_frames::Path("level_frame");
  ASSERT_TRUE(game.SaveFrame(file));
  EXPECT_TRUE(std::filesystem::exists(file));
  const Pixels frame = game.Frame();
  std::set<std::uint32_t> colours(frame.begin(), frame.end());
  EXPECT_GT(colours.size(), 5u) << "see " << file;
  EXPECT_EQ(game.Close(), 0);
}

TEST(Music, ALevelLoopsItsTuneOnTheMusicSourceAndKeepsItsBossTuneAndJingles) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LA01"));
  ASSERT_TRUE(KezoSoundRuler::IsSoundOn());  // SDL's dummy driver
  g_lpKezoApp->ChooseMusic();
  for (const char* label : {kLevelMusicLabel, kBossMusicLabel, "SndBottleIn", "SndBottleOut"})
    EXPECT_NE(AppSound(label), KezoSoundRuler::no_sound) << label;
  EXPECT_EQ(g_hashAppSounds.Size(), 4u);
  EXPECT_TRUE(KezoSoundRuler::IsSourcePlaying(g_nMusicSource));
  EXPECT_EQ(KezoSoundRuler::SourceMode(g_nMusicSource), KezoSoundRuler::mode_loop);
  g_lpKezoApp->ChooseMusic();  // a second choice gives the first one's sounds back
  EXPECT_EQ(g_hashAppSounds.Size(), 4u);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
