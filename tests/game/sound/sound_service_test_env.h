// What the sound service's tests share: sample files served from memory through
// the outside file access, WAV bytes to put there, a running service over a device
// without output that the test mixes itself, and the log of the test program.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace sound_test {

using Bytes = std::vector<std::uint8_t>;

// A 16-bit mono WAV of frames samples at 22050 a second, every sample at level.
Bytes ToneWav(int frames, std::int16_t level = 8000);

// Files the outside file access finds by name (before the disk) while served.
void ServeFiles(const std::map<std::string, Bytes>& files);
void AddFile(const std::string& name, const Bytes& bytes);
void StopServingFiles();

// Everything the test program's log holds so far.
std::string LogText();

constexpr int kMixRate = 22050;

// The service running over a device without output; files served from files.
class RulerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Mixes frames of every playing source; returns the largest magnitude heard.
  int MixPeak(std::size_t frames);

  win::LPDIRECTSOUND device = nullptr;  // owned by the running service
};

}  // namespace sound_test
