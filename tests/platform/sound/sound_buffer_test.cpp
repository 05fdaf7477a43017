// Buffer calls beyond mixing: locking regions, lost buffers, the primary
// buffer, refused arguments, and calls from another thread while mixing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "sound_test_env.h"

using namespace win;
using namespace sound_test;

namespace {

// Drives sound buffers through their public calls and judges them by return codes, status bits and
// mixed samples. Each test gets its own device without audio hardware, so in the single-threaded
// tests playback moves only when the test calls Mix, and exact sample values can be expected. Data
// reaches a buffer through Lock, a write to the returned pointers, then Unlock; the next Mix shows
// what was stored. The last test instead mixes on a second thread while two others issue commands.
// Buffers are released in the test bodies, before TearDown releases the device.
class BufferTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(plat::CreateSoundWithoutDevice(kMixRate, &m_ds), DS_OK); }
  void TearDown() override { m_ds->Release(); }
  LPDIRECTSOUND m_ds = nullptr;
  // Never a real window: it only has to be non-null, because SetCooperativeLevel refuses a null
  // handle.
  HWND m_window = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
};

TEST_F(BufferTest, LockedRegionWrapsAtTheEndAndIsStoredOnUnlock) {
  // 8-bit mono: one byte per frame, so bytes and frames line up.
  LPDIRECTSOUNDBUFFER b =
      MakeBuffer(m_ds, Pcm(1, 8, kMixRate), {0x80, 0x80, 0x80, 0x80, 0x80, 0x80});
  LPVOID p1 = nullptr, p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // Offset 4 plus 4 bytes passes the end of this 6-byte buffer, so the region splits into bytes
  // 4-5 and bytes 0-1.
  ASSERT_EQ(b->Lock(4, 4, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 2u);
  EXPECT_EQ(n2, 2u);
  std::memset(p1, 0x90, n1);  // frames 4, 5: 16 * 256
  std::memset(p2, 0xA0, n2);  // frames 0, 1: 32 * 256
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  b->Play(0, 0, 0);
  // Mixing exactly 6 frames also ends the one-shot, so the next Play starts again from frame 0.
  EXPECT_EQ(Left(Mix(m_ds, 6)), (std::vector<std::int16_t>{8192, 8192, 0, 0, 4096, 4096}));

  // Without a second pointer the region ends at the buffer's end.
  ASSERT_EQ(b->Lock(4, 4, &p1, &n1, nullptr, nullptr, 0), DS_OK);
  EXPECT_EQ(n1, 2u);
  std::memset(p1, 0x80, n1);
  // Writing more than was locked stores only the locked bytes.
  ASSERT_EQ(b->Unlock(p1, 100, nullptr, 0), DS_OK);

  // A locked copy that is never unlocked changes nothing.
  ASSERT_EQ(b->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
  // With the entire-buffer flag the requested length of 0 is ignored and all 6 bytes are locked.
  EXPECT_EQ(n1, 6u);
  // If these bytes leaked into the buffer before Unlock, the mix below would give 32512 (127 *
  // 256) in every frame.
  std::memset(p1, 0xFF, n1);
  b->Play(0, 0, 0);
  EXPECT_EQ(Left(Mix(m_ds, 6)), (std::vector<std::int16_t>{8192, 8192, 0, 0, 0, 0}));
  EXPECT_EQ(b->Unlock(p1, n1, nullptr, 0), DS_OK);

  int stranger = 0;
  // Unlock accepts only a pointer that Lock handed out.
  EXPECT_EQ(b->Unlock(&stranger, 1, nullptr, 0), DSERR_INVALIDPARAM);
  // Offset 6 is already one past the last byte, and the next call asks for 7 bytes of 6.
  EXPECT_EQ(b->Lock(6, 1, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->Lock(0, 7, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
  b->Release();
}

TEST_F(BufferTest, LostBuffersStopAndPlayAgainAfterRestore) {
  LPDIRECTSOUNDBUFFER b = MakeBuffer(m_ds, Pcm(1, 16, kMixRate), Pcm16({1000, 1000}));
  b->Play(0, 0, DSBPLAY_LOOPING);
  plat::LoseSoundDevice(m_ds);
  // Equality, not a bit test: losing the device must also clear the playing and looping bits.
  EXPECT_EQ(Status(b), DSBSTATUS_BUFFERLOST);
  EXPECT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DSERR_BUFFERLOST);
  LPVOID p = nullptr;
  DWORD n = 0;
  EXPECT_EQ(b->Lock(0, 2, &p, &n, nullptr, nullptr, 0), DSERR_BUFFERLOST);
  LPDIRECTSOUNDBUFFER dup = nullptr;
  EXPECT_EQ(m_ds->DuplicateSoundBuffer(b, &dup), DSERR_BUFFERLOST);
  EXPECT_EQ(Left(Mix(m_ds, 2)), (std::vector<std::int16_t>{0, 0}));

  EXPECT_EQ(b->Restore(), DS_OK);
  EXPECT_EQ(Status(b), 0u);  // restored, not playing
  EXPECT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // The samples survive the loss here, so nothing has to be written again after Restore.
  EXPECT_EQ(Left(Mix(m_ds, 2)), (std::vector<std::int16_t>{1000, 1000}));
  EXPECT_EQ(b->Restore(), DS_OK);  // not lost: nothing to do
  b->Release();
}

TEST_F(BufferTest, PrimaryBufferFormatNeedsPriorityLevel) {
  // The primary buffer is described with zero bytes and no format; SetFormat gives it one later.
  DSBUFFERDESC desc{20, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
  LPDIRECTSOUNDBUFFER primary = nullptr, again = nullptr;
  ASSERT_EQ(m_ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
  ASSERT_EQ(m_ds->CreateSoundBuffer(&desc, &again, nullptr), DS_OK);
  EXPECT_EQ(primary, again);  // one per device

  WAVEFORMATEX f = Pcm(2, 16, 22050);
  EXPECT_EQ(primary->SetFormat(&f), DSERR_PRIOLEVELNEEDED);
  EXPECT_EQ(m_ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
  ASSERT_EQ(m_ds->SetCooperativeLevel(m_window, DSSCL_PRIORITY), DS_OK);
  EXPECT_EQ(primary->SetFormat(&f), DS_OK);
  // Priority level permits the change but does not skip the format check.
  f.wFormatTag = 3;
  EXPECT_EQ(primary->SetFormat(&f), DSERR_BADFORMAT);

  EXPECT_EQ(primary->Stop(), DS_OK);
  EXPECT_EQ(Status(primary), 0u);
  EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Status(primary), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  LPVOID p = nullptr;
  DWORD n = 0;
  // Still refused at priority level, which is enough for SetFormat but not for access to the
  // primary buffer's memory.
  EXPECT_EQ(primary->Lock(0, 4, &p, &n, nullptr, nullptr, 0), DSERR_PRIOLEVELNEEDED);
  LPDIRECTSOUNDBUFFER dup = nullptr;
  EXPECT_EQ(m_ds->DuplicateSoundBuffer(primary, &dup), DSERR_INVALIDCALL);
  // Both pointers share one reference count, so the second CreateSoundBuffer added a reference and
  // two releases are needed.
  EXPECT_EQ(again->Release(), 1u);
  EXPECT_EQ(primary->Release(), 0u);
}

TEST_F(BufferTest, RefusedBuffersAndControls) {
  // Each refused format breaks one rule. For the wrong block size, 2 channels of 16 bits need 4
  // bytes per frame, but 2 are given.
  struct Case {
    const char* what;
    WAVEFORMATEX format;
    DWORD bytes;
    HRESULT expected;
  } cases[] = {
      {"compressed", {2, 1, 22050, 22050, 1, 8, 0}, 100, DSERR_BADFORMAT},
      {"24 bits", {1, 1, 22050, 66150, 3, 24, 0}, 99, DSERR_BADFORMAT},
      {"three channels", {1, 3, 22050, 132300, 6, 16, 0}, 96, DSERR_BADFORMAT},
      {"block size wrong", {1, 2, 22050, 88200, 2, 16, 0}, 100, DSERR_BADFORMAT},
      {"rate zero", {1, 1, 0, 0, 1, 8, 0}, 100, DSERR_BADFORMAT},
      {"too small", Pcm(1, 8, 22050), 3, DSERR_INVALIDPARAM},
      {"smallest", Pcm(1, 8, 22050), 4, DS_OK},
  };
  for (const Case& c : cases) {
    WAVEFORMATEX f = c.format;
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kControls, c.bytes, 0, &f};
    // Starts non-null so that the null check below proves a refused call clears the output
    // pointer.
    LPDIRECTSOUNDBUFFER b = reinterpret_cast<LPDIRECTSOUNDBUFFER>(1);
    EXPECT_EQ(m_ds->CreateSoundBuffer(&desc, &b, nullptr), c.expected) << c.what;
    if (c.expected == DS_OK) {
      b->Release();
    } else {
      EXPECT_EQ(b, nullptr) << c.what;
    }
  }
  WAVEFORMATEX f = Pcm(1, 8, 22050);
  // The first field is the structure's size; 12 is too small to cover the format pointer.
  DSBUFFERDESC noSize{12, 0, 100, 0, &f};
  LPDIRECTSOUNDBUFFER b = nullptr;
  EXPECT_EQ(m_ds->CreateSoundBuffer(&noSize, &b, nullptr), DSERR_INVALIDPARAM);

  // Controls the buffer was not made with are refused.
  b = MakeBuffer(m_ds, f, {0x80, 0x80, 0x80, 0x80}, DSBCAPS_CTRLVOLUME);
  EXPECT_EQ(b->SetPan(100), DSERR_CONTROLUNAVAIL);
  // Volume runs from -10000 to 0, so this and the next call each step just outside the range.
  EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetFormat(&f), DSERR_INVALIDCALL);
  // Valid positions in this 4-byte buffer are 0 to 3.
  EXPECT_EQ(b->SetCurrentPosition(4), DSERR_INVALIDPARAM);
  b->Release();
}

TEST_F(BufferTest, CommandsFromOtherThreadsWhileMixing) {
  std::atomic<bool> stop{false};
  std::thread mixer([&] {
    std::vector<std::int16_t> out(512);
    while (!stop) plat::MixSound(m_ds, out.data(), 256);
  });
  LPDIRECTSOUNDBUFFER stream = MakeBuffer(m_ds, Pcm(2, 16, 44100), std::vector<std::uint8_t>(4000));
  stream->Play(0, 0, DSBPLAY_LOOPING);
  // One thread refills the stream as a timer would; this one starts and drops sounds.
  std::thread refill([&] {
    for (int i = 0; i < 300; ++i) {
      DWORD play = 0;
      stream->GetCurrentPosition(&play, nullptr);
      LPVOID p1, p2;
      DWORD n1, n2;
      // The region starts at the play position and wraps when that is past byte 3000: at 3600, n1
      // is 400 and n2 is 600. Otherwise there is no second part, hence the check of p2.
      if (stream->Lock(play, 1000, &p1, &n1, &p2, &n2, 0) == DS_OK) {
        std::memset(p1, i & 0xFF, n1);
        if (p2) std::memset(p2, i & 0xFF, n2);
        stream->Unlock(p1, n1, p2, n2);
      }
    }
  });
  LPDIRECTSOUNDBUFFER sample =
      MakeBuffer(m_ds, Pcm(1, 16, 22050), Pcm16(std::vector<std::int16_t>(300, 500)));
  for (int i = 0; i < 300; ++i) {
    LPDIRECTSOUNDBUFFER dup = nullptr;
    ASSERT_EQ(m_ds->DuplicateSoundBuffer(sample, &dup), DS_OK);
    // Sweeps from -7500 to 7450, within the pan limits of 10000 either way.
    dup->SetPan(i * 50 - 7500);
    dup->Play(0, 0, 0);
    // Every third duplicate is stopped first, so releases of both stopped and playing buffers meet
    // the mixer.
    if (i % 3 == 0) dup->Stop();
    dup->Release();  // mostly while it is still playing
  }
  // The refill loop ends by itself, so it is joined before stop is set and mixing continues
  // throughout. The mixer must be joined before TearDown releases the device it uses.
  refill.join();
  stop = true;
  mixer.join();
  EXPECT_EQ(Status(stream), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  stream->Release();
  sample->Release();
}

}  // namespace
