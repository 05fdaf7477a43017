// Playing: sources, placement around the hero, volumes, mixing, loops, lost
// buffers, the bounded wait and the sound-off mode.
#include <chrono>

#include "platform/messages.h"
#include "shell/music_wait.h"
#include "sound/sound_ruler.h"
#include "sound/splayer.h"
#include "sound/splayer_source.h"
#include "sound_service_test_env.h"

using namespace sound_test;

namespace {

double g_heroX = 0, g_heroY = 0;
bool HeroHere(double* x, double* y) {
  *x = g_heroX;
  *y = g_heroY;
  return true;
}

using PlayTest = RulerTest;

TEST_F(PlayTest, SourcesComeFromARingAndGoBackToItsTail) {
  std::vector<int> taken;
  for (int i = 0; i < KezoSoundRuler::max_sources; ++i) taken.push_back(KezoSoundRuler::GiveMeFreeSource());
  for (int i = 0; i < KezoSoundRuler::max_sources; ++i) ASSERT_EQ(taken[i], i);
  EXPECT_EQ(KezoSoundRuler::GiveMeFreeSource(), -1);  // reported, and nothing handed out
  EXPECT_EQ(KezoSoundRuler::ReleaseSource(9), 1);
  EXPECT_EQ(KezoSoundRuler::ReleaseSource(5), 1);
  EXPECT_EQ(KezoSoundRuler::GiveMeFreeSource(), 9);
  EXPECT_EQ(KezoSoundRuler::GiveMeFreeSource(), 5);
  EXPECT_EQ(KezoSoundRuler::ReleaseSource(-1), 0);  // a failed take given back changes nothing
  EXPECT_EQ(KezoSoundRuler::GiveMeFreeSource(), -1);
  for (int i = 0; i < KezoSoundRuler::max_sources; ++i) KezoSoundRuler::ReleaseSource(i);
  EXPECT_EQ(KezoSoundRuler::ReleaseSource(0), 0);  // the ring is full
}

TEST_F(PlayTest, SoundsArePlacedAroundTheHero) {
  AddFile("SNDTICK", ToneWav(100));
  const SoundId id = KezoSoundRuler::LoadSound("SndTick");
  g_heroX = 1000;
  g_heroY = 500;
  KezoSoundRuler::SetHeroPosition(&HeroHere);
  struct Case {
    int x, y, attenuation, pan;
  } cases[] = {
      {1050, 500, 0, 0},  // within 100 pixels each way: on the hero, full and centred
      {950, 580, 0, 0},
      {1300, 500, -82, -780},  // placed at (984, 496): 16 pixels to the hero's left
      {700, 500, -44, 727},    // placed at (1008, 496)
      {1000, 900, -101, -158}, // placed at (996, 480)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    KezoSoundRuler::PlaySound(id, c.x, c.y, 12, 1, 1);
    int attenuation = 1, pan = 1;
    KezoSoundRuler::GetSourcePlacement(12, &attenuation, &pan);
    EXPECT_EQ(attenuation, c.attenuation);
    EXPECT_EQ(pan, c.pan);
  }
  // Half a pixel off the hero still counts as on it.
  g_heroX = 1000.5;
  KezoSoundRuler::SetSourcePosition(12, 1000, 500);
  int a = 1, p = 1;
  KezoSoundRuler::GetSourcePlacement(12, &a, &p);
  EXPECT_EQ(a, 0);
  // Without a hero every source sits on the listener.
  KezoSoundRuler::SetHeroPosition(nullptr);
  KezoSoundRuler::SetSourcePosition(12, 5000, 5000);
  int attenuation = 1, pan = 1;
  KezoSoundRuler::GetSourcePlacement(12, &attenuation, &pan);
  EXPECT_EQ(attenuation, 0);
  EXPECT_EQ(pan, 0);
}

TEST_F(PlayTest, ThePlayerTurnsAnOffsetIntoAttenuationAndPan) {
  struct Case {
    int dx, dy, attenuation, pan;
  } cases[] = {
      {100, 0, -100, 800}, {-100, 0, -100, -800}, {0, -100, -100, 0}, {30, 40, -50, 480},
      {20000, 0, -10000, 1600}, {0, 0, 0, 0},
  };
  SPlayerSource source;
  for (const Case& c : cases) {
    source.SetPosition(c.dx, c.dy, 0);
    EXPECT_EQ(source.Attenuation(), c.attenuation) << c.dx << "," << c.dy;
    EXPECT_EQ(source.Pan(), c.pan) << c.dx << "," << c.dy;
  }
}

TEST(SoundVolume, SettingsMapToHundredthsOfADecibel) {
  struct Case {
    double level;
    int source, effects, music, musicSource;
  } cases[] = {
      {100, -1, 0, 0, 7},  {0, 3, 0, -10000, 3},    {50, -1, -625, -10000, 3},
      {70, 9, -625, -81, 9}, {10, -1, -6561, -81, 9}, {0, -1, -10000, -81, 9},
  };
  KezoSoundRuler::SetVolume(100, 7);
  for (const Case& c : cases) {
    KezoSoundRuler::SetVolume(c.level, c.source);
    EXPECT_EQ(KezoSoundRuler::EffectsVolume(), c.effects) << c.level;
    EXPECT_EQ(KezoSoundRuler::MusicVolume(), c.music) << c.level;
    EXPECT_EQ(KezoSoundRuler::MusicSource(), c.musicSource) << c.level;
  }
  KezoSoundRuler::SetVolume(100, -1);
}

TEST_F(PlayTest, APlayedSoundIsMixedOnceAndEnds) {
  AddFile("SNDBEEP", ToneWav(2205, 8000));  // 100 ms
  const SoundId id = KezoSoundRuler::LoadSound("SndBeep");
  ASSERT_GE(id, 0);
  EXPECT_EQ(MixPeak(4410), 0);  // the load's start on the warm-up source is silent
  KezoSoundRuler::PlaySound(id, 0, 0, 20, 1, 1);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(20), 1);
  EXPECT_GT(MixPeak(1000), 4000);
  MixPeak(2000);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(20), 0);
  EXPECT_EQ(MixPeak(100), 0);

  // The effects volume applies; silence is silence.
  KezoSoundRuler::SetVolume(0, -1);
  KezoSoundRuler::PlaySound(id, 0, 0, 20, 1, 1);
  EXPECT_EQ(MixPeak(1000), 0);
  KezoSoundRuler::SetVolume(100, -1);
}

TEST_F(PlayTest, ALoopGoesOnUndisturbedUntilAnotherSoundTakesItsSource) {
  AddFile("SNDHUM", ToneWav(441));
  AddFile("SNDBUZZ", ToneWav(441));
  const SoundId hum = KezoSoundRuler::LoadSound("SndHum");
  const SoundId buzz = KezoSoundRuler::LoadSound("SndBuzz");
  KezoSoundRuler::PlaySound(hum, 0, 0, 30, 4, 1);
  MixPeak(3000);  // several rounds of the loop
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(30), 1);

  // Playing the same loop again keeps its place instead of starting over.
  SPlayerSource source;
  source.Play(hum, SPlayerSource::mode_loop, 0, 0);
  win::LPDIRECTSOUNDBUFFER first = source.Buffer();
  ASSERT_NE(first, nullptr);
  MixPeak(100);
  source.Play(hum, SPlayerSource::mode_loop, 0, 0);
  EXPECT_EQ(source.Buffer(), first);
  DWORD play = 0, write = 0;
  first->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 200u);  // 100 frames of 2 bytes
  source.Play(buzz, SPlayerSource::mode_once, 0, 0);
  EXPECT_NE(source.Buffer(), nullptr);
  EXPECT_EQ(source.SoundId(), buzz);

  KezoSoundRuler::PlaySound(buzz, 0, 0, 30, 1, 1);
  EXPECT_EQ(KezoSoundRuler::GetSourceSound(30), buzz);
  MixPeak(1000);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(30), 0);  // the loop was stopped, the once-sound ended
  KezoSoundRuler::StopSource(30);
}

TEST_F(PlayTest, LostBuffersAreReadAgainBeforeTheNextPlay) {
  AddFile("SNDLOST", ToneWav(2205));
  const SoundId id = KezoSoundRuler::LoadSound("SndLost");
  KezoSoundRuler::PlaySound(id, 0, 0, 40, 4, 1);
  plat::LoseSoundDevice(device);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(40), 0);  // a lost buffer stops
  KezoSoundRuler::PlaySound(id, 0, 0, 40, 1, 1);
  EXPECT_NE(LogText().find("Recreating sound buffer - filename SNDLOST"), std::string::npos);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(40), 1);
  EXPECT_GT(MixPeak(500), 4000);
}

bool CountPumps(void* context) {
  ++*static_cast<int*>(context);
  return true;
}
bool StopAtOnce(void* context) {
  ++*static_cast<int*>(context);
  return false;
}

// Headless (a device with no output of the system) the wait plays the sound tick by tick:
// it lasts as many ticks as the sound, or as the limit allows, whatever the machine's speed.
TEST_F(PlayTest, WaitingForASourceCountsTicksIsBoundedAndKeepsHandlingMessages) {
  AddFile("SNDJINGLE", ToneWav(22050));  // a second: 35 ticks
  const SoundId id = KezoSoundRuler::LoadSound("SndJingle");
  KezoSoundRuler::PlaySound(id, 0, 0, 50, 1, 1);
  const SPlayer& player = *SPlayer::Current();
  ASSERT_TRUE(player.ClockedByTicks());
  const std::uint64_t start = player.TicksPlayed();
  int pumps = 0;
  KezoSoundRuler::WaitWhilePlaying(50, 150, &CountPumps, &pumps);
  EXPECT_EQ(player.TicksPlayed() - start, 5u);  // 150 ms
  EXPECT_EQ(pumps, 5);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(50), 1);
  KezoSoundRuler::WaitWhilePlaying(50, 100000, &CountPumps, &pumps);  // heard out, not 5 s
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(50), 0);
  EXPECT_GE(player.TicksPlayed() - start, 35u);
  EXPECT_LE(player.TicksPlayed() - start, 36u);

  KezoSoundRuler::PlaySound(id, 0, 0, 50, 1, 1);
  pumps = 0;
  KezoSoundRuler::WaitWhilePlaying(50, 100000, &StopAtOnce, &pumps);  // the pump ends it (a quit)
  EXPECT_EQ(pumps, 1);

  // A loop or an idle source: no wait at all.
  KezoSoundRuler::PlaySound(id, 0, 0, 50, 4, 1);
  pumps = 0;
  KezoSoundRuler::WaitWhilePlaying(50, 100000, &CountPumps, &pumps);
  KezoSoundRuler::WaitWhilePlaying(51, 100000, &CountPumps, &pumps);
  EXPECT_EQ(pumps, 0);
}

// With a device that plays on its own (the dummy driver's, in real time) the wait is counted
// on the clock, and bounded.
TEST_F(PlayTest, WaitingForASourceOfARealDeviceIsBoundedOnTheClock) {
  plat::SetSoundClock(plat::SoundClock::Device);
  const int on = KezoSoundRuler::Init(reinterpret_cast<HWND>(std::uintptr_t{0x1234}));
  plat::SetSoundClock(plat::SoundClock::Automatic);
  ASSERT_EQ(on, 1);
  ASSERT_FALSE(SPlayer::Current()->ClockedByTicks());
  AddFile("SNDJINGLE", ToneWav(22050 * 4));  // four seconds
  const SoundId id = KezoSoundRuler::LoadSound("SndJingle");
  KezoSoundRuler::PlaySound(id, 0, 0, 50, 1, 1);
  int pumps = 0;
  const auto start = std::chrono::steady_clock::now();
  KezoSoundRuler::WaitWhilePlaying(50, 150, &CountPumps, &pumps);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(150));
  EXPECT_LT(waited, std::chrono::milliseconds(2000));
  EXPECT_GT(pumps, 0);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(50), 1);
}

// The game-over and outro wait: the same bounded wait, handling the window's messages and
// keeping a quit message for the main loop (which also ends the wait at once).
TEST_F(PlayTest, TheMusicWaitHandlesMessagesAndKeepsAQuitForTheMainLoop) {
  AddFile("SNDTUNE", ToneWav(22050));  // nothing mixes it here, so it plays on
  const SoundId id = KezoSoundRuler::LoadSound("SndTune");
  KezoSoundRuler::PlaySound(id, 0, 0, 40, KezoSoundRuler::mode_once, 1);
  win::PostMessage(nullptr, win::WM_USER + 5, 0, 0);
  win::PostQuitMessage(7);
  const auto start = std::chrono::steady_clock::now();
  WaitForMusicToEnd(40);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  win::MSG msg;
  EXPECT_FALSE(win::PeekMessage(&msg, nullptr, win::WM_USER + 5, win::WM_USER + 5, win::PM_REMOVE));
  ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  KezoSoundRuler::PlaySound(id, 0, 0, 40, KezoSoundRuler::mode_loop, 1);  // a loop holds nothing
  const auto loopStart = std::chrono::steady_clock::now();
  WaitForMusicToEnd(40);
  EXPECT_LT(std::chrono::steady_clock::now() - loopStart, std::chrono::milliseconds(500));
}

TEST(SoundOff, WithoutADeviceEveryOperationReturnsAtOnce) {
  ServeFiles({{"SNDQUIET", ToneWav(22050)}});
  EXPECT_EQ(KezoSoundRuler::InitWithDevice(reinterpret_cast<HWND>(std::uintptr_t{1}), nullptr), 0);
  EXPECT_FALSE(KezoSoundRuler::IsSoundOn());
  EXPECT_EQ(SPlayer::Current(), nullptr);
  const SoundId id = KezoSoundRuler::LoadSound("SndQuiet");
  EXPECT_EQ(id, 1);
  EXPECT_EQ(KezoSoundRuler::GiveMeFreeSource(), 0);
  EXPECT_EQ(KezoSoundRuler::ReleaseSource(0), 1);
  KezoSoundRuler::PlaySound(id, 0, 0, 0, 1, 0);
  KezoSoundRuler::ResetListener(0, 0, 0);
  KezoSoundRuler::SetSourcePosition(0, 1, 1);
  KezoSoundRuler::StopSource(0);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(0), 0);
  EXPECT_EQ(KezoSoundRuler::GetSourceSound(0), 0);
  int pumps = 0;
  KezoSoundRuler::WaitWhilePlaying(0, 5000, &CountPumps, &pumps);
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(KezoSoundRuler::ReleaseSound(id, 0), 0);
  KezoSoundRuler::Shutdown();
  StopServingFiles();
}

}  // namespace
