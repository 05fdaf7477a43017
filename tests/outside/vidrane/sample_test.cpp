// Samples: loading WAV files and playing instances through a device without output,
// mixed by hand, so that every value that reaches the speakers can be checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sound.h"
#include "test_support.h"
#include "vidrane/sample.h"
#include "vidrane/wav.h"

namespace {

constexpr DWORD kRate = 22050;

// n frames of 16-bit mono at the value v.
std::vector<std::uint8_t> flat_wav(int n, std::int16_t v, int rate = kRate) {
  std::vector<std::int16_t> frames(static_cast<std::size_t>(n), v);
  return vidrane::wav_file(1, 16, rate, frames.data(), frames.size() * 2);
}

void load(Sample& s, const std::vector<std::uint8_t>& file) {
  ASSERT_EQ(s.load_bytes("test", file.data(), file.size()), 1) << s.error();
}

class SampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(plat::CreateSoundWithoutDevice(kRate, &m_device), win::DS_OK);
    Sample::set_device(m_device);
  }
  void TearDown() override {
    Sample::set_device(nullptr);
    m_device->Release();
  }
  // The next n mixed frames as (left, right) pairs.
  std::vector<std::pair<int, int>> mix(std::size_t n) {
    std::vector<std::int16_t> out(n * 2);
    plat::MixSound(m_device, out.data(), n);
    std::vector<std::pair<int, int>> frames;
    for (std::size_t i = 0; i < n; ++i) frames.emplace_back(out[2 * i], out[2 * i + 1]);
    return frames;
  }
  std::pair<int, int> mix_one() { return mix(1)[0]; }

  win::LPDIRECTSOUND m_device = nullptr;
};

TEST_F(SampleTest, VolumeAndPanReachTheMixAndCanChangeWhilePlaying) {
  Sample s;
  load(s, flat_wav(1000, 10000));
  // Full volume, centred.
  std::uint32_t a = s.play(0, 0xFFFF, -1, 0);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(mix_one(), std::make_pair(10000, 10000));
  s.stop(a);

  // Half the amplitude, and the left side 20 dB (a tenth) down for a pan to the right.
  std::uint32_t b = s.play(2000, 0x8000, -1, 0);
  EXPECT_NE(b, a);
  EXPECT_EQ(mix_one(), std::make_pair(500, 5000));
  s.change_volume(b, 0xFFFF);
  EXPECT_EQ(mix_one(), std::make_pair(1000, 10000));
  s.change_panning(b, -2000);
  EXPECT_EQ(mix_one(), std::make_pair(10000, 1000));
  s.change_volume(b, 0);
  EXPECT_EQ(mix_one(), std::make_pair(0, 0));

  // Unknown handles change nothing.
  s.change_volume(a, 0xFFFF);
  s.change_volume(0, 0xFFFF);
  EXPECT_EQ(mix_one(), std::make_pair(0, 0));
}

TEST_F(SampleTest, AttenuationFollowsTheAmplitude) {
  const struct {
    int volume, hundredths;
  } table[] = {{0xFFFF, 0}, {0x8000, -602}, {0x1999, -2000}, {1, -9633}, {0, -10000}, {-5, -10000}, {0x20000, 0}};
  for (const auto& t : table) EXPECT_EQ(Sample::attenuation(t.volume), t.hundredths) << t.volume;
}

TEST_F(SampleTest, InstancesPlayTogetherAndEndOnTheirOwn) {
  Sample s;
  load(s, flat_wav(100, 3000));
  std::uint32_t a = s.play(0, 0xFFFF, -1, 0);
  mix(40);
  std::uint32_t b = s.play(0, 0xFFFF, -1, 0);
  EXPECT_EQ(mix_one(), std::make_pair(6000, 6000));
  EXPECT_EQ(s.playing(a), 1);
  mix(59);  // a has played its 100 frames
  EXPECT_EQ(s.playing(a), 0);
  EXPECT_EQ(s.playing(b), 1);
  EXPECT_EQ(mix_one(), std::make_pair(3000, 3000));
  mix(100);
  EXPECT_EQ(s.playing(b), 0);
  EXPECT_EQ(s.playing(0), 0);
  EXPECT_EQ(s.playing(12345678), 0);

  // A looping instance goes on until stopped.
  std::uint32_t c = s.play(0, 0xFFFF, -1, Sample::flag_loop);
  mix(250);
  EXPECT_EQ(s.playing(c), 1);
  s.stop(0);
  EXPECT_EQ(s.playing(c), 0);
}

TEST_F(SampleTest, OwnRateOldestInstanceGivesWayAndDeviceChanges) {
  Sample s;
  load(s, flat_wav(100, 1000));
  // Half the file's rate: the 100 frames last 200 frames of the mix.
  std::uint32_t slow = s.play(0, 0xFFFF, kRate / 2, 0);
  mix(190);
  EXPECT_EQ(s.playing(slow), 1);
  mix(20);
  EXPECT_EQ(s.playing(slow), 0);

  std::vector<std::uint32_t> handles;
  for (int i = 0; i <= Sample::max_instances; ++i) handles.push_back(s.play(0, 0xFFFF, -1, Sample::flag_loop));
  EXPECT_EQ(s.playing(handles.front()), 0);
  EXPECT_EQ(s.playing(handles.back()), 1);
  EXPECT_EQ(mix_one().first, 1000 * Sample::max_instances);
  s.stop(0);

  // Samples follow the device to a new one.
  win::LPDIRECTSOUND other = nullptr;
  ASSERT_EQ(plat::CreateSoundWithoutDevice(kRate, &other), win::DS_OK);
  Sample::set_device(other);
  ASSERT_NE(s.play(0, 0xFFFF, -1, 0), 0u);
  std::int16_t out[2] = {};
  plat::MixSound(other, out, 1);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(mix_one(), std::make_pair(0, 0));
  Sample::set_device(m_device);
  other->Release();

  // A device that lost its output plays again once the sample is loaded anew on it.
  plat::LoseSoundDevice(m_device);
  ASSERT_NE(s.play(0, 0xFFFF, -1, 0), 0u);
  EXPECT_EQ(mix_one(), std::make_pair(1000, 1000));
}

TEST_F(SampleTest, FilesLoadByNameAndBrokenOnesStayEmpty) {
  testing_support::TempDir dir;
  const std::vector<std::uint8_t> good = flat_wav(10, 100);
  testing_support::WriteFile(dir.File("Boom.wav"), std::string(good.begin(), good.end()));
  testing_support::WriteFile(dir.File("bad.wav"), std::string("RIFF\x04\x00\x00\x00WAVE", 12));

  Sample s;
  ASSERT_EQ(s.load((dir.Path() + "/boom").c_str()), 1) << s.error();  // extension added, case ignored
  EXPECT_EQ(s.frames(), 10u);
  EXPECT_EQ(s.rate(), static_cast<int>(kRate));

  ASSERT_EQ(s.load((dir.Path() + "/bad").c_str()), 0);
  EXPECT_NE(std::string(s.error()).find("no fmt chunk"), std::string::npos) << s.error();
  EXPECT_FALSE(s.loaded());
  EXPECT_EQ(s.play(0, 0xFFFF, -1, 0), 0u);

  ASSERT_EQ(s.load((dir.Path() + "/missing").c_str()), 0);
  EXPECT_NE(std::string(s.error()).find("not found"), std::string::npos) << s.error();
  EXPECT_EQ(std::string(s.name()), dir.Path() + "/missing");
}

// Without any sound device a sample still loads, plays silently and says so once.
TEST(SampleWithoutDevice, PlaysSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Sample::set_device(nullptr);
  Sample s;
  load(s, flat_wav(10, 100));
  testing::internal::CaptureStderr();
  EXPECT_EQ(s.play(0, 0xFFFF, -1, 0), 0u);
  EXPECT_EQ(s.play(0, 0xFFFF, -1, 0), 0u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("vidrane: no sound device"), std::string::npos) << said;
  EXPECT_EQ(said.find("vidrane: no sound device"), said.rfind("vidrane: no sound device")) << said;
}

}  // namespace
