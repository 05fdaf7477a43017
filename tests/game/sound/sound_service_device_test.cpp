// The service on the system's audio: it plays through SDL's dummy driver, and with
// no audio device at all it runs silent without waiting.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(SoundDevice, PlaysOnTheDummyDriverAndGoesSilentWithoutADevice) {
  auto run = testing_support::RunProgram("sound_service_probe", {}, {{"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  run = testing_support::RunProgram("sound_service_probe", {}, {{"SDL_AUDIODRIVER", "no-such-driver"}});
  EXPECT_EQ(run.exitCode, 20) << run.output;
}

}  // namespace
