// The device over SDL's audio: created when there is a device, refused cleanly
// when there is none, its audio callback drives the mixer, and headless (the dummy
// driver) the caller's clock does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sound_test_env.h"
#include "test_support.h"

using namespace win;
using namespace sound_test;

namespace {

TEST(SoundDevice, WithoutAnAudioDeviceCreationFailsCleanly) {
  auto run =
      testing_support::RunProgram("sound_probe", {}, {{"SDL_AUDIODRIVER", "no-such-driver"}});
  EXPECT_EQ(run.exitCode, 20) << run.output;
  run = testing_support::RunProgram("sound_probe", {}, {{"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(SoundDevice, AudioCallbackPlaysBuffersToTheirEnd) {
  plat::SetSoundClock(plat::SoundClock::Device);
  LPDIRECTSOUND ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);  // the dummy driver's device
  plat::SetSoundClock(plat::SoundClock::Automatic);
  EXPECT_FALSE(plat::SoundClockedByCaller(ds));
  EXPECT_GE(plat::SoundMixRate(ds), 8000u);
  LPDIRECTSOUNDBUFFER b =
      MakeBuffer(ds, Pcm(1, 16, 22050), Pcm16(std::vector<std::int16_t>(441, 300)));
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  // 20 ms of sound: the device's own thread must finish it well within this.
  for (int i = 0; i < 5000 && Status(b) == DSBSTATUS_PLAYING; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(Status(b), 0u);
  // Buffers outlive the device that made them.
  EXPECT_EQ(ds->Release(), 0u);
  EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(b->Release(), 0u);
}

// Headless, the dummy driver's sound advances with the caller's clock alone: however long
// the wall clock runs, a buffer plays only as far as it is mixed.
TEST(SoundDevice, TheDummyDriversDeviceIsClockedByItsCaller) {
  for (plat::SoundClock clock : {plat::SoundClock::Automatic, plat::SoundClock::Caller}) {
    plat::SetSoundClock(clock);
    LPDIRECTSOUND ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    plat::SetSoundClock(plat::SoundClock::Automatic);
    EXPECT_TRUE(plat::SoundClockedByCaller(ds));
    LPDIRECTSOUNDBUFFER b = MakeBuffer(ds, Pcm(1, 16, 22050), Pcm16(std::vector<std::int16_t>(441, 300)));
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING);  // 20 ms of sound, 60 ms of wall clock
    std::vector<std::int16_t> out(2 * plat::SoundMixRate(ds) / 100);
    plat::MixSound(ds, out.data(), out.size() / 2);  // 10 ms
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING);
    plat::MixSound(ds, out.data(), out.size() / 2);  // 20 ms: its end
    plat::MixSound(ds, out.data(), 8);
    EXPECT_EQ(Status(b), 0u);
    EXPECT_EQ(b->Release(), 0u);
    EXPECT_EQ(ds->Release(), 0u);
  }
}

}  // namespace
