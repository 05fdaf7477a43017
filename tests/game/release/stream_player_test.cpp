// The release program's sound additions: a WAV streamed through a one-second buffer,
// detached one-shot buffers, a sample slot's own buffer played, the second listener, and
// an outside-library sample placed by its distance to the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "hero/kezo.h"
#include "platform/mmtimer.h"
#include "platform/sound.h"
#include "scenario.h"
#include "sound/sample_slot.h"
#include "sound/splayer.h"
#include "sound/splayer_source.h"
#include "test_support.h"
#include "vidrane/sample.h"

namespace {

constexpr int kRate = 22050;

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// A 16-bit mono WAV of frames samples at level; fmtSize 16 or 18 (cbSize = extra).
std::string Wav(int frames, std::int16_t level, int fmtSize = 16, int extra = 0) {
  std::string fmt;
  Put(fmt, 1, 2);
  Put(fmt, 1, 2);
  Put(fmt, kRate, 4);
  Put(fmt, kRate * 2, 4);
  Put(fmt, 2, 2);
  Put(fmt, 16, 2);
  if (fmtSize == 18) Put(fmt, static_cast<std::uint32_t>(extra), 2);
  std::string data;
  for (int i = 0; i < frames; ++i) Put(data, static_cast<std::uint16_t>(level), 2);
  std::string out = "RIFF";
  Put(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + 8 + data.size()), 4);
  out += "WAVE";
  out += "LIST";  // a chunk the walk skips
  Put(out, 0, 4);
  out += "fmt ";
  Put(out, static_cast<std::uint32_t>(fmt.size()), 4);
  out += fmt + "data";
  Put(out, static_cast<std::uint32_t>(data.size()), 4);
  return out + data;
}

class ReleaseSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(plat::CreateSoundWithoutDevice(kRate, &device), win::DS_OK);
    ASSERT_EQ(player.InitWithDevice(reinterpret_cast<HWND>(std::uintptr_t{0x1234}), device), 0);
  }
  void TearDown() override { player.Shutdown(); }

  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The loudest sample of the next frames mixed.
  int Mix(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    plat::MixSound(device, out.data(), static_cast<std::size_t>(frames));
    int peak = 0;
    for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }
  // Stops the refill timer so that the test refills by hand, in step with its mixing.
  void RefillByHand() {
    if (player.StreamTimer()) win::timeKillEvent(player.StreamTimer());
  }

  testing_support::TempDir dir;
  win::LPDIRECTSOUND device = nullptr;
  SPlayer player;
};

TEST_F(ReleaseSound, AStreamPlaysItsFileThenSilenceUntilStopped) {
  const int size = kRate * 2;  // one second of 16-bit mono
  player.OpenStream(File("long.wav", Wav(kRate * 3 / 2, 8000)).c_str());
  ASSERT_NE(player.StreamBuffer(), nullptr);
  RefillByHand();
  EXPECT_EQ(player.StreamFormat().nAvgBytesPerSec, static_cast<DWORD>(size));
  EXPECT_EQ(player.StreamWritePosition(), 4 + size * 5 / 6);  // 5/6 s written behind the cursor
  std::vector<int> peaks;  // per tenth of a second
  for (int i = 0; i < 25; ++i) {
    peaks.push_back(Mix(kRate / 10));
    const int before = player.StreamWritePosition();
    player.RefillStream();
    if (i > 1) {
      EXPECT_EQ((player.StreamWritePosition() - before + size) % size, size / 10) << i;
    }
  }
  for (int i = 0; i < 14; ++i) EXPECT_GT(peaks[i], 4000) << "tenth " << i;
  for (int i = 16; i < 25; ++i) EXPECT_EQ(peaks[i], 0) << "tenth " << i;
  // A refill with the cursor where it was writes nothing.
  const int at = player.StreamWritePosition();
  player.RefillStream();
  EXPECT_EQ(player.StreamWritePosition(), at);
  player.StopStream();
  EXPECT_EQ(player.StreamBuffer(), nullptr);
}

TEST_F(ReleaseSound, TheStreamFormatTakesAtMostEighteenBytes) {
  player.OpenStream(File("a.wav", Wav(100, 100, 18, 7)).c_str());
  ASSERT_NE(player.StreamBuffer(), nullptr);
  EXPECT_EQ(player.StreamFormat().cbSize, 7);
  // A 16-byte format fills its 16 bytes; the extra size keeps what it had. A second
  // stream takes the first one's place.
  player.OpenStream(File("b.wav", Wav(100, 100, 16)).c_str());
  ASSERT_NE(player.StreamBuffer(), nullptr);
  EXPECT_EQ(player.StreamFormat().cbSize, 7);
  EXPECT_EQ(player.StreamFormat().nSamplesPerSec, static_cast<DWORD>(kRate));
  player.StopStream();
  // Files that give no stream: none, no data chunk, cut in the header, sound switched off.
  player.OpenStream(dir.File("missing.wav").c_str());
  std::string noData = Wav(10, 1);
  noData.resize(noData.find("data"));
  player.OpenStream(File("nodata.wav", noData).c_str());
  player.OpenStream(File("cut.wav", "RIFF\x10").c_str());
  player.SetSoundSwitch(0);
  player.OpenStream(File("c.wav", Wav(100, 100)).c_str());
  EXPECT_EQ(player.StreamBuffer(), nullptr);
}

TEST_F(ReleaseSound, SlotsPlayTheirOwnBufferOrHandItToThePlayer) {
  SampleSlot* slot = player.Slot(3);
  ASSERT_NE(slot, nullptr);
  slot->SetName(File("tick.wav", Wav(2000, 9000)).c_str(), 0xC0);
  player.SetMasterVolume(-10000);
  slot->PlayFromStart();
  ASSERT_NE(slot->Buffer(), nullptr);
  EXPECT_EQ(Mix(500), 0);  // at the master volume: silent
  player.SetMasterVolume(0);
  slot->PlayFromStart();
  EXPECT_GT(Mix(500), 4000);
  Mix(3000);
  slot->PlayDetached();
  EXPECT_EQ(slot->Buffer(), nullptr);  // the player holds it now
  EXPECT_EQ(player.DetachedCount(), 1);
  player.ReleaseFinished();
  EXPECT_EQ(player.DetachedCount(), 1);  // still playing
  Mix(3000);
  player.ReleaseFinished();
  EXPECT_EQ(player.DetachedCount(), 0);
  slot->PlayDetached();  // loads the file anew
  EXPECT_EQ(player.DetachedCount(), 1);
  player.SetSoundSwitch(0);
  slot->PlayFromStart();
  EXPECT_EQ(slot->Buffer(), nullptr);  // switched off: nothing loads or plays
}

TEST_F(ReleaseSound, TheTableOfDetachedBuffersIsBounded) {
  SampleSlot* slot = player.Slot(4);
  slot->SetName(File("long.wav", Wav(kRate, 100)).c_str(), 0xC0);
  for (int i = 0; i < SPlayer::max_detached; ++i) slot->PlayDetached();
  EXPECT_EQ(player.DetachedCount(), SPlayer::max_detached);
  slot->PlayDetached();  // every one still plays: the slot keeps this one
  EXPECT_NE(slot->Buffer(), nullptr);
  EXPECT_EQ(player.DetachedCount(), SPlayer::max_detached);
}

TEST_F(ReleaseSound, TheLouderOfTwoListenersPlacesASource) {
  SPlayerSource source;
  player.SetListener(0, 0, 0);
  source.SetPosition(300, 0, 0);
  const int first = source.Attenuation();
  EXPECT_EQ(first, -300);
  player.SetSecondListener(290, 0, 16384);  // a quarter turn: oriented as the first
  EXPECT_EQ(player.SecondListenerCos(), 1024);
  source.SetPosition(300, 0, 0);
  EXPECT_EQ(source.Attenuation(), -10);
  EXPECT_EQ(source.Pan(), 800);  // on its right
  player.SetSecondListener(2000, 0, 16384);  // farther than the first: the first holds
  source.SetPosition(300, 0, 0);
  EXPECT_EQ(source.Attenuation(), -300);
  player.SetSecondListener(290, 0, 16384);
  player.SetListener(0, 0, 0);  // the second one goes off
  source.SetPosition(300, 0, 0);
  EXPECT_EQ(source.Attenuation(), -300);
}

TEST(PositionalSample, VolumeAndPanComeFromTheDistanceToTheHero) {
  scenario::Game game;
  ASSERT_TRUE(game.Start("LAHERO01"));
  win::LPDIRECTSOUND device = nullptr;
  ASSERT_EQ(plat::CreateSoundWithoutDevice(kRate, &device), win::DS_OK);
  Sample::set_device(device);
  Sample sample;
  const std::string wav = Wav(kRate, 5000);
  ASSERT_EQ(sample.load_bytes("tone", wav.data(), wav.size()), 1);
  const double hx = g_lpKezo->dX, hy = g_lpKezo->dY;
  struct Case {
    double dx, dy;
    int volume, pan;
  } cases[] = {{120, 0, 0xFFFF, 690}, {121, 0, 0xFFFF - 234, 701}, {0, 400, 0, 0}, {60, 0, 0xFFFF, 0},
               {61, 0, 0xFFFF, 11}, {-61, 0, 0xFFFF, -11}, {320, 0, 0xFFFF - 200 * 234, 2990},
               {900, 0, 0, 2990}};
  CTheGame object;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    std::uint32_t handle = 0;
    int pan = 1, volume = 1;
    object.PlayPositionalSample(&sample, &handle, &pan, &volume, hx + c.dx, hy + c.dy, 0);
    EXPECT_EQ(volume, c.volume);
    EXPECT_EQ(pan, c.pan);
    EXPECT_NE(handle, 0u);
    // Playing: the same instance follows the point.
    const std::uint32_t first = handle;
    object.PlayPositionalSample(&sample, &handle, &pan, &volume, hx, hy, 0);
    EXPECT_EQ(handle, first);
    EXPECT_EQ(volume, 0xFFFF);
    sample.stop(handle);
    // Ended: kept ended, or started anew.
    object.PlayPositionalSample(&sample, &handle, &pan, &volume, hx, hy, 1);
    EXPECT_EQ(handle, first);
    object.PlayPositionalSample(&sample, &handle, &pan, &volume, hx, hy, 0);
    EXPECT_NE(handle, first);
    sample.stop(0);
  }
  Sample::set_device(nullptr);
  device->Release();
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
