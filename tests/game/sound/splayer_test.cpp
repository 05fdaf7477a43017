// The player's start on devices that refuse parts of it.
#include <gtest/gtest.h>

#include "sound/splayer.h"

using namespace win;

namespace {

// A primary buffer that takes no format at the given rate.
class PickyPrimary final : public IDirectSoundBuffer {
 public:
  // A refusedRate of 0 refuses no real rate.
  explicit PickyPrimary(DWORD refusedRate) : m_refused(refusedRate) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    // The object is made with new and its destructor is private, so the last Release is the only
    // way it goes away.
    if (!left) delete this;
    return left;
  }
  HRESULT GetCurrentPosition(DWORD*, DWORD*) override { return DS_OK; }
  HRESULT GetStatus(DWORD* status) override {
    *status = m_playing ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  HRESULT Lock(DWORD, DWORD, LPVOID*, DWORD*, LPVOID*, DWORD*, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Play(DWORD, DWORD, DWORD) override {
    m_playing = true;
    return DS_OK;
  }
  HRESULT SetCurrentPosition(DWORD) override { return DS_OK; }
  HRESULT SetFormat(const WAVEFORMATEX* format) override {
    // Returns before rate is set, so rate holds the last format accepted and not the last one
    // tried.
    if (format->nSamplesPerSec == m_refused) return DSERR_BADFORMAT;
    rate = format->nSamplesPerSec;
    return DS_OK;
  }
  HRESULT SetVolume(LONG) override { return DS_OK; }
  HRESULT SetPan(LONG) override { return DS_OK; }
  HRESULT Stop() override {
    m_playing = false;
    return DS_OK;
  }
  HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return DS_OK; }
  HRESULT Restore() override { return DS_OK; }

  DWORD rate = 0;

 private:
  ~PickyPrimary() override = default;
  DWORD m_refused;
  ULONG m_refs = 1;
  bool m_playing = false;
};

// A device whose cooperative level or primary buffer can be refused.
class PickyDevice final : public IDirectSound {
 public:
  // The new primary buffer starts with one reference, which the device keeps until its own
  // destructor gives it back.
  PickyDevice(bool levelOk, bool primaryOk, DWORD refusedRate)
      : primary(new PickyPrimary(refusedRate)), m_levelOk(levelOk), m_primaryOk(primaryOk) {}
  ULONG AddRef() override { return ++refs; }
  // Reaching zero deletes nothing: the tests keep the device on the stack and read refs after the
  // player has let go.
  ULONG Release() override { return --refs; }  // the test owns it
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* buffer, void*) override {
    if (!(desc->dwFlags & DSBCAPS_PRIMARYBUFFER) || !m_primaryOk) return DSERR_INVALIDCALL;
    // The caller gets a reference of its own. When the player releases it, the device's one
    // remains, so the tests can still look at the buffer.
    primary->AddRef();
    *buffer = primary;
    return DS_OK;
  }
  HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER, LPDIRECTSOUNDBUFFER*) override { return DSERR_INVALIDCALL; }
  HRESULT SetCooperativeLevel(HWND, DWORD level) override {
    // Only the priority level is accepted, so a player asking for another level fails even when
    // levelOk is true.
    return m_levelOk && level == DSSCL_PRIORITY ? DS_OK : DSERR_PRIOLEVELNEEDED;
  }
  ~PickyDevice() { primary->Release(); }

  ULONG refs = 1;
  PickyPrimary* primary;

 private:
  bool m_levelOk, m_primaryOk;
};

const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x1234});

TEST(SPlayerStart, ADeviceThatRefuses22050RunsAt11025) {
  PickyDevice device(true, true, 22050);
  {
    SPlayer player;
    ASSERT_EQ(player.InitWithDevice(kWindow, &device), 0);
    EXPECT_EQ(SPlayer::Current(), &player);
    EXPECT_EQ(player.PrimaryRate(), 11025u);
    EXPECT_EQ(device.primary->rate, 11025u);
    DWORD status = 0;
    device.primary->GetStatus(&status);
    EXPECT_EQ(status & DSBSTATUS_PLAYING, DSBSTATUS_PLAYING);  // the primary buffer runs, looping
    player.Shutdown();
    EXPECT_EQ(SPlayer::Current(), nullptr);
  }
  // The count starts at 1 and the player takes over that reference, so one release brings it to 0.
  // A second would wrap the unsigned count to a huge value and fail here.
  EXPECT_EQ(device.refs, 0u);  // the device was released once
}

// With levelOk false the start stops at the cooperative level; with true it gets past that and
// stops at the primary buffer, which is refused in both rounds. The device must be released on
// these failures too. A null device gives -1 instead.
TEST(SPlayerStart, RefusedCooperativeLevelOrPrimaryBufferFailsWithMinusTwo) {
  for (bool levelOk : {false, true}) {
    PickyDevice device(levelOk, false, 0);
    SPlayer player;
    EXPECT_EQ(player.InitWithDevice(kWindow, &device), -2);
    EXPECT_EQ(SPlayer::Current(), nullptr);
    EXPECT_EQ(device.refs, 0u);
  }
  SPlayer player;
  EXPECT_EQ(player.InitWithDevice(kWindow, nullptr), -1);
}

}  // namespace
