// The device over SDL's audio: created when there is a device, refused cleanly
// when there is none, and its audio callback drives the mixer.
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
  LPDIRECTSOUND ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);  // the dummy driver's device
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

}  // namespace
