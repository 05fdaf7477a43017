// The mixer's numbers: volume and pan law, sample formats, rate conversion,
// sums and clamping, looping and one-shot play; advancing without mixing.
#include <gtest/gtest.h>

#include "sound_test_env.h"

using namespace win;
using namespace sound_test;

namespace {

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(plat::CreateSoundWithoutDevice(kMixRate, &m_ds), DS_OK);
    EXPECT_EQ(plat::SoundMixRate(m_ds), kMixRate);
  }
  void TearDown() override {
    for (auto* b : m_buffers) b->Release();
    m_ds->Release();
  }
  LPDIRECTSOUNDBUFFER Buffer(const WAVEFORMATEX& f, const std::vector<std::uint8_t>& bytes) {
    m_buffers.push_back(MakeBuffer(m_ds, f, bytes));
    return m_buffers.back();
  }

  LPDIRECTSOUND m_ds = nullptr;
  std::vector<LPDIRECTSOUNDBUFFER> m_buffers;
};

TEST_F(MixerTest, VolumePanAndSampleFormatGiveTheseValues) {
  struct Case {
    const char* what;
    WORD channels, bits;
    std::vector<std::uint8_t> frame;
    LONG volume, pan;
    std::int16_t left, right;
  } cases[] = {
      {"full", 1, 16, Pcm16({10000}), 0, 0, 10000, 10000},
      {"silent", 1, 16, Pcm16({10000}), -10000, 0, 0, 0},
      {"-20 dB", 1, 16, Pcm16({10000}), -2000, 0, 1000, 1000},
      {"-6 dB", 1, 16, Pcm16({10000}), -600, 0, 5012, 5012},
      {"hard right", 1, 16, Pcm16({10000}), 0, 10000, 0, 10000},
      {"hard left", 1, 16, Pcm16({10000}), 0, -10000, 10000, 0},
      {"pan 6 dB right", 1, 16, Pcm16({10000}), 0, 600, 5012, 10000},
      {"pan and volume", 2, 16, Pcm16({4000, -4000}), -600, -1000, 2005, -634},
      {"8-bit above centre", 1, 8, {0xC0}, 0, 0, 16384, 16384},
      {"8-bit lowest", 1, 8, {0x00}, 0, 0, -32768, -32768},
      {"8-bit stereo", 2, 8, {0x80, 0xFF}, 0, 0, 0, 32512},
  };
  for (const Case& c : cases) {
    // Four equal frames, so that the value does not depend on interpolation.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
    LPDIRECTSOUNDBUFFER b = Buffer(Pcm(c.channels, c.bits, kMixRate), bytes);
    ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(b->SetPan(c.pan), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    std::vector<std::int16_t> out = Mix(m_ds, 2);
    EXPECT_EQ(out[0], c.left) << c.what;
    EXPECT_EQ(out[1], c.right) << c.what;
    EXPECT_EQ(out[2], c.left) << c.what;
    b->Stop();
  }
}

TEST_F(MixerTest, TwoBuffersAreSummedAndClamped) {
  LPDIRECTSOUNDBUFFER a = Buffer(Pcm(1, 16, kMixRate), Pcm16({10000, 10000, 10000}));
  LPDIRECTSOUNDBUFFER b =
      Buffer(Pcm(2, 16, kMixRate), Pcm16({4000, -4000, 4000, -4000, 4000, -4000}));
  b->SetVolume(-600);
  b->SetPan(-1000);
  a->Play(0, 0, DSBPLAY_LOOPING);
  b->Play(0, 0, DSBPLAY_LOOPING);
  std::vector<std::int16_t> out = Mix(m_ds, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(out[2 * i], 12005);     // 10000 + 4000 * 10^(-600/2000)
    EXPECT_EQ(out[2 * i + 1], 9366);  // 10000 - 4000 * 10^(-600/2000) * 10^(-1000/2000)
  }

  LPDIRECTSOUNDBUFFER loud = Buffer(Pcm(2, 16, kMixRate), Pcm16({30000, -30000}));
  LPDIRECTSOUNDBUFFER louder = Buffer(Pcm(2, 16, kMixRate), Pcm16({30000, -30000}));
  a->Stop();
  b->Stop();
  loud->Play(0, 0, 0);
  louder->Play(0, 0, 0);
  out = Mix(m_ds, 1);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
}

TEST_F(MixerTest, SlowerBuffersAreResampledLinearly) {
  LPDIRECTSOUNDBUFFER b = Buffer(Pcm(1, 16, kMixRate / 2), Pcm16({0, 1000, 2000, 3000}));
  b->Play(0, 0, 0);
  // The last frame has nothing after it in one-shot play: it is held, then play stops.
  EXPECT_EQ(Left(Mix(m_ds, 10)),
            (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0}));
  b->Play(0, 0, DSBPLAY_LOOPING);
  // Looping, the last frame leads back to the first.
  EXPECT_EQ(Left(Mix(m_ds, 10)),
            (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500}));
}

TEST_F(MixerTest, LoopingBufferWrapsAndOneShotBufferStops) {
  LPDIRECTSOUNDBUFFER loop = Buffer(Pcm(1, 16, kMixRate), Pcm16({100, 200, 300}));
  loop->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(Left(Mix(m_ds, 7)), (std::vector<std::int16_t>{100, 200, 300, 100, 200, 300, 100}));
  EXPECT_EQ(Status(loop), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  DWORD play = 99, write = 99;
  EXPECT_EQ(loop->GetCurrentPosition(&play, &write), DS_OK);
  EXPECT_EQ(play, 2u);  // frame 1, in bytes
  EXPECT_EQ(write, 2u);
  loop->Stop();
  EXPECT_EQ(Status(loop), 0u);

  LPDIRECTSOUNDBUFFER once = Buffer(Pcm(1, 16, kMixRate), Pcm16({100, 200, 300}));
  once->Play(0, 0, 0);
  EXPECT_EQ(Status(once), DSBSTATUS_PLAYING);
  EXPECT_EQ(Left(Mix(m_ds, 5)), (std::vector<std::int16_t>{100, 200, 300, 0, 0}));
  EXPECT_EQ(Status(once), 0u);
  once->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 0u);

  // Played again, and from a set position.
  once->SetCurrentPosition(2);
  once->Play(0, 0, 0);
  EXPECT_EQ(Left(Mix(m_ds, 3)), (std::vector<std::int16_t>{200, 300, 0}));

  // A silent one-shot still takes its time, and stops.
  once->SetVolume(DSBVOLUME_MIN);
  once->Play(0, 0, 0);
  Mix(m_ds, 2);
  EXPECT_EQ(Status(once), DSBSTATUS_PLAYING);
  Mix(m_ds, 1);
  EXPECT_EQ(Status(once), 0u);
}

// A looping voice that cannot be heard still keeps its place in the loop, so that it is
// in step when it is heard again.
TEST_F(MixerTest, SilentLoopingBufferWrapsInsteadOfRestarting) {
  LPDIRECTSOUNDBUFFER loop = Buffer(Pcm(1, 16, kMixRate), Pcm16({100, 200, 300}));
  loop->SetVolume(DSBVOLUME_MIN);
  loop->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(Left(Mix(m_ds, 7)), (std::vector<std::int16_t>(7, 0)));
  EXPECT_EQ(Status(loop), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  DWORD play = 99;
  EXPECT_EQ(loop->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 2u);  // 7 frames into a loop of 3: frame 1, in bytes
  loop->SetVolume(0);
  EXPECT_EQ(Left(Mix(m_ds, 4)), (std::vector<std::int16_t>{200, 300, 100, 200}));
}

TEST_F(MixerTest, DuplicateSharesTheDataButHasItsOwnVolume) {
  LPDIRECTSOUNDBUFFER original = Buffer(Pcm(1, 16, kMixRate), Pcm16({10000, 10000}));
  LPDIRECTSOUNDBUFFER dup = nullptr;
  ASSERT_EQ(m_ds->DuplicateSoundBuffer(original, &dup), DS_OK);
  m_buffers.push_back(dup);
  ASSERT_EQ(dup->SetVolume(-2000), DS_OK);
  dup->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(Left(Mix(m_ds, 2)), (std::vector<std::int16_t>{1000, 1000}));

  // New data written through the original is what the duplicate plays.
  LPVOID p = nullptr;
  DWORD n = 0;
  ASSERT_EQ(original->Lock(0, 4, &p, &n, nullptr, nullptr, 0), DS_OK);
  std::vector<std::uint8_t> fresh = Pcm16({20000, -20000});
  std::copy(fresh.begin(), fresh.end(), static_cast<std::uint8_t*>(p));
  ASSERT_EQ(original->Unlock(p, n, nullptr, 0), DS_OK);
  EXPECT_EQ(Left(Mix(m_ds, 2)), (std::vector<std::int16_t>{2000, -2000}));

  // The original keeps full volume, and each keeps its own position.
  original->Play(0, 0, 0);
  EXPECT_EQ(Left(Mix(m_ds, 2)), (std::vector<std::int16_t>{22000, -22000}));
  EXPECT_EQ(Status(original), 0u);
  EXPECT_EQ(Status(dup), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

  // Releasing the original leaves the duplicate playing its data.
  original->Release();
  m_buffers.erase(m_buffers.begin());
  EXPECT_EQ(Left(Mix(m_ds, 2)), (std::vector<std::int16_t>{2000, -2000}));
}

// Advancing without mixing takes every buffer exactly where mixing does: the same
// positions (to the fraction of a frame), the same ends of one-shots and wraps of loops,
// heard or silent, at any rate.
TEST(MixerAdvance, AdvancingLeavesEveryBufferWhereMixingDoes) {
  struct Case {
    const char* what;
    WORD channels, bits;
    DWORD rate;
    int frames;
    LONG volume;
    DWORD flags;     // of Play; 0xFFFFFFFF: not played
    DWORD startByte;
  } cases[] = {
      {"one-shot that ends on a step's last frame", 1, 16, kMixRate, 631, 0, 0, 0},
      {"one-shot from the middle", 2, 16, kMixRate, 900, 0, 0, 1600},
      {"silent one-shot", 1, 16, kMixRate, 700, DSBVOLUME_MIN, 0, 0},
      {"loop at half the rate", 2, 8, 11025, 301, 0, DSBPLAY_LOOPING, 0},
      {"short loop at twice the rate", 1, 16, 44100, 3, -600, DSBPLAY_LOOPING, 0},
      {"loop at an uneven rate", 1, 8, 48000, 1234, 0, DSBPLAY_LOOPING, 0},
      {"silent loop at an uneven rate", 1, 16, 32000, 97, DSBVOLUME_MIN, DSBPLAY_LOOPING, 0},
      {"long loop", 1, 16, 44100, 40000, 0, DSBPLAY_LOOPING, 0},
      {"not played", 1, 16, kMixRate, 50, 0, 0xFFFFFFFF, 0},
  };
  LPDIRECTSOUND mixed = nullptr, advanced = nullptr;
  ASSERT_EQ(plat::CreateSoundWithoutDevice(kMixRate, &mixed), DS_OK);
  ASSERT_EQ(plat::CreateSoundWithoutDevice(kMixRate, &advanced), DS_OK);
  std::vector<LPDIRECTSOUNDBUFFER> a, b;  // the same buffers on each device
  for (const Case& c : cases) {
    const WAVEFORMATEX f = Pcm(c.channels, c.bits, c.rate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.frames) * f.nBlockAlign);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (auto [device, list] : {std::pair{mixed, &a}, std::pair{advanced, &b}}) {
      LPDIRECTSOUNDBUFFER buffer = MakeBuffer(device, f, bytes);
      buffer->SetVolume(c.volume);
      buffer->SetCurrentPosition(c.startByte);
      if (c.flags != 0xFFFFFFFF) buffer->Play(0, 0, c.flags);
      list->push_back(buffer);
    }
  }
  std::vector<std::int16_t> out(2 * 5000);
  // Steps of a tick at this rate (630 frames), a single frame, and longer ones; between
  // them buffers are stopped, played again or released while they play.
  const std::size_t steps[] = {630, 1, 630, 7, 5000, 630, 630, 2999, 630};
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    const std::size_t frames = steps[step];
    for (auto& list : {a, b}) {
      if (step == 2) list[4]->Stop();
      if (step == 3) list[8]->Play(0, 0, DSBPLAY_LOOPING);
      if (step == 5) list[0]->Play(0, 0, 0);
      if (step == 6) list[4]->Play(0, 0, DSBPLAY_LOOPING);
    }
    // A buffer released while it plays: neither device mixes nor advances it after.
    std::vector<LPDIRECTSOUNDBUFFER> released;
    if (step == 4)
      for (LPDIRECTSOUND device : {mixed, advanced}) {
        released.push_back(MakeBuffer(device, Pcm(1, 16, kMixRate), Pcm16(std::vector<std::int16_t>(99, 5))));
        released.back()->Play(0, 0, DSBPLAY_LOOPING);
      }
    plat::MixSound(mixed, out.data(), frames);
    plat::AdvanceSound(advanced, frames);
    for (LPDIRECTSOUNDBUFFER buffer : released) buffer->Release();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      DWORD playA = 0, playB = 0;
      a[i]->GetCurrentPosition(&playA, nullptr);
      b[i]->GetCurrentPosition(&playB, nullptr);
      EXPECT_EQ(playB, playA) << cases[i].what << " at step " << step;
      EXPECT_EQ(Status(b[i]), Status(a[i])) << cases[i].what << " at step " << step;
    }
  }
  EXPECT_EQ(Status(a[0]), 0u);  // the one-shots did end
  EXPECT_EQ(Status(a[3]), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // Heard from here on, the advanced buffers sound as the mixed ones, to the fraction.
  for (auto& list : {a, b})
    for (LPDIRECTSOUNDBUFFER buffer : list) buffer->SetVolume(-1200);
  EXPECT_EQ(Mix(advanced, 300), Mix(mixed, 300));
  for (auto& list : {a, b})
    for (LPDIRECTSOUNDBUFFER buffer : list) buffer->Release();
  mixed->Release();
  advanced->Release();
}

}  // namespace
