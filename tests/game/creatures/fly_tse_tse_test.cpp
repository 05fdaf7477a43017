// The fly: its buzz loops while it flies, stops when it parks and starts again when it
// wakes; killed, it shows its die sprite once, holds the last frame, drops, falls and
// stays parked without a sound.
#include <gtest/gtest.h>

#include "../test_frames.h"
#include "creatures/fly_tse_tse.h"
#include "creatures/fly_tse_tse_manager.h"
#include "figure_flyers_test_support.h"
#include "sound/sound_ruler.h"
#include "test_support.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

// The frame the last tick entered for sprite into the display list, or -1.
int ShownFrame(const Sprite* sprite) {
  int frame = -1;
  for (int i = 0; i < CTheGame::nIloscDisplay; ++i)
    if (CTheGame::tabDisplay[i].WskNaSpr == sprite) frame = CTheGame::tabDisplay[i].nFrame;
  return frame;
}

class FlyTseTseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start("PLMO01"));
    figure_flyers_test::WatchFrom(game, 700.0);
    fly = level_play::RunningOf<CFlyTseTse>("Mucha");
    ASSERT_NE(fly, nullptr);
  }
  int SoundId(const char* label) { return figure_flyers_test::SoundIdOf(g_lpFlyTseTseManager->SoundTable(), label); }

  scenario::Game game;
  CFlyTseTse* fly = nullptr;
};

TEST_F(FlyTseTseTest, BuzzesWhileItFliesStopsWhenItParksAndBuzzesAgainOnWaking) {
  EXPECT_EQ(level_play::RunPriority(fly), CFlyTseTse::kRunPriority);
  EXPECT_EQ(fly->nFigure, 1);  // frame 0: the swing, its route to the left and below
  EXPECT_EQ(fly->dHalfX, -100.0);
  EXPECT_EQ(fly->dHalfY, 100.0);
  EXPECT_EQ(fly->nDisplayPriority / 1000, CFlyTseTse::kBand / 1000);
  EXPECT_EQ(KezoSoundRuler::GetSourceSound(fly->nSource), SoundId("FlyTseTseSndFly"));
  EXPECT_EQ(KezoSoundRuler::SourceMode(fly->nSource), KezoSoundRuler::mode_loop);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(fly->nSource), 1);
  const int counter = fly->nCounter;
  game.Run(1);
  EXPECT_EQ(fly->nCounter, counter + 1);
  EXPECT_EQ(ShownFrame(fly->lpSprFly), counter % fly->lpSprFly->phases);
  game.Frame();  // drops what the ticks without frames entered
  level_play::StepAndDraw(game, "");
  EXPECT_TRUE(test_frames::SaveShown("fly"));

  // Far away it parks and falls silent.
  for (int i = 0; i < 400 && level_play::RunPriority(fly) != kRunParked; ++i) {
    g_lpKezo->PlaceAt(2300.0, 440.0);
    game.Run(1);
  }
  ASSERT_EQ(level_play::RunPriority(fly), kRunParked);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(fly->nSource), 0);
  // Waking gives its priority back and starts the buzz from the beginning; the wing cycle
  // goes on where it stopped.
  const int parkedAt = fly->nCounter;
  EXPECT_EQ(fly->WakeUp(), CFlyTseTse::kRunPriority);
  EXPECT_EQ(fly->nParkCountdown, CFigureFlyer::kParkTicks);
  EXPECT_EQ(fly->nCounter, parkedAt);
  EXPECT_EQ(KezoSoundRuler::SourceMode(fly->nSource), KezoSoundRuler::mode_loop);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(fly->nSource), 1);
  fly->Silence();
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(fly->nSource), 0);
  EXPECT_EQ(game.Close(), 0);
}

TEST_F(FlyTseTseTest, AKilledFlyShowsItsDieSpriteOnceFallsAndStaysParkedInSilence) {
  game.Run(3);
  EXPECT_EQ(fly->Hit(2.0, 0.01), 1);
  EXPECT_EQ(fly->nCounter, 0);
  EXPECT_EQ(KezoSoundRuler::GetSourceSound(fly->nSource), SoundId("FlyTseTseSndDie"));
  EXPECT_NE(KezoSoundRuler::SourceMode(fly->nSource), KezoSoundRuler::mode_loop);
  const int frames = fly->lpSprDie->phases;
  for (int i = 0; i < frames + 3; ++i) {
    game.Run(1);
    EXPECT_EQ(fly->lpSprite, fly->lpSprDie);
    EXPECT_EQ(ShownFrame(fly->lpSprDie), std::min(i, frames - 1));
    EXPECT_EQ(fly->fDropPending, 0);
  }
  for (int i = 0; i < 200 && level_play::RunPriority(fly) != kRunParked; ++i) game.Run(1);
  ASSERT_EQ(level_play::RunPriority(fly), kRunParked);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(fly->nSource), 0);
  EXPECT_EQ(fly->WakeUp(), kRunParked);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(fly->nSource), 0);
  const int record = fly->idWLevelu;
  game.Run(200);
  EXPECT_EQ(level_play::RunningObject(record), nullptr);
  EXPECT_FALSE(g_lpLevel->objects[record].is_active());
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
