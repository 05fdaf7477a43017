/*
 * Opens the sound device, keeps its primary buffer looping and holds what the sound sources draw
 * on: the sample slots and the listener, besides the detached buffers and the stream. Init or
 * InitWithDevice makes the player available through Current, and Shutdown withdraws it. On a
 * device clocked by its caller, sound advances only through PlayTicks.
 */
#include "sound/splayer.h"

#include <cmath>
#include <numbers>

#include "korvel_Diag.h"
#include "platform/mmtimer.h"

using namespace win;

namespace {
SPlayer* g_lpPlayer = nullptr;
}  // namespace

SPlayer* SPlayer::Current() { return g_lpPlayer; }

SPlayer::~SPlayer() {
  if (m_lpDevice) Shutdown();
}

// Cosine and sine times 1024, cut towards zero: 45 degrees gives 724 for both. SetListener reads
// these tables, so they must be built before it is called.
void SPlayer::BuildTables() {
  for (int a = 0; a < 360; ++a) {
    const double r = a * std::numbers::pi / 180.0;
    m_aCos[a] = static_cast<int>(std::cos(r) * 1024.0);
    m_aSin[a] = static_cast<int>(std::sin(r) * 1024.0);
  }
}

int SPlayer::Init(HWND window) {
  BuildTables();
  LPDIRECTSOUND device = nullptr;
  if (FAILED(DirectSoundCreate(nullptr, &device, nullptr)) || !device) {
    qelLOG('W', "sound is off for this run, the game plays silent: %s", plat::SoundUnavailableReason().c_str());
    return -1;
  }
  return InitWithDevice(window, device);
}

int SPlayer::InitWithDevice(HWND window, LPDIRECTSOUND device) {
  BuildTables();
  if (!device) return -1;
  if (FAILED(device->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
    device->Release();
    return -2;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  LPDIRECTSOUNDBUFFER primary = nullptr;
  if (FAILED(device->CreateSoundBuffer(&desc, &primary, nullptr)) || !primary) {
    device->Release();
    return -2;
  }
  primary->Stop();
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 18};
  m_dwPrimaryRate = 22050;
  // A refused format is tried again at half the rate; the frame stays 4 bytes, so the bytes per
  // second become 11025 * 4 = 44100.
  if (FAILED(primary->SetFormat(&format))) {
    format.nSamplesPerSec = 11025;
    format.nAvgBytesPerSec = 44100;
    primary->SetFormat(&format);
    m_dwPrimaryRate = 11025;
  }
  primary->Play(0, 0, DSBPLAY_LOOPING);
  m_lpDevice = device;
  m_fClockedByTicks = plat::SoundClockedByCaller(device);
  m_nTicksPlayed = 0;
  m_lpPrimary = primary;
  m_lpSlots = new SampleSlot[max_slots];
  m_lpStreamBuffer = nullptr;
  m_nStreamTimer = 0;
  SetListener(0, 0, 0);
  // Set last, so that no failure above leaves Current pointing at a player without a device.
  g_lpPlayer = this;
  return 0;
}

// Shutdown leaves m_fClockedByTicks as it was, so the device is tested as well.
bool SPlayer::ClockedByTicks() const { return m_lpDevice && m_fClockedByTicks; }

void SPlayer::PlayTicks(int ticks) {
  if (!ClockedByTicks() || ticks <= 0) return;
  const std::uint64_t rate = plat::SoundMixRate(m_lpDevice);
  // Whole frames since Init, so that no fraction of a frame is lost from tick to tick.
  const std::uint64_t before = m_nTicksPlayed * rate / ticks_per_second;
  // At a mix rate of 48000, the first three ticks end at frames 1371, 2742 and 4114, so played one
  // by one they last 1371, 1371 and 1372 frames.
  m_nTicksPlayed += static_cast<std::uint64_t>(ticks);
  const std::size_t frames = static_cast<std::size_t>(m_nTicksPlayed * rate / ticks_per_second - before);
  // Nobody hears this device: its buffers go on as if mixed, without the mixing.
  plat::AdvanceSound(m_lpDevice, frames);
}

void SPlayer::StopStream() {
  qelCHECK(m_lpStreamBuffer, "no streamed sound to stop");
  if (!m_lpStreamBuffer) return;
  // The timer refills the buffer: once it is killed nothing touches the buffer.
  if (m_nStreamTimer) timeKillEvent(m_nStreamTimer);
  m_nStreamTimer = 0;
  m_lpStreamBuffer->Stop();
  m_lpStreamBuffer->Release();
  m_lpStreamBuffer = nullptr;
  if (m_lpStreamFile) std::fclose(m_lpStreamFile);
  m_lpStreamFile = nullptr;
}

bool SPlayer::AddDetached(LPDIRECTSOUNDBUFFER buffer) {
  if (!buffer) return false;
  if (m_nDetached == max_detached) {
    // Finished buffers make room; a table of sounds all still playing refuses.
    for (int i = 0; i < m_nDetached;) {
      DWORD status = 0;
      if (SUCCEEDED(m_apDetached[i]->GetStatus(&status)) && (status & DSBSTATUS_PLAYING)) {
        ++i;
        continue;
      }
      // The last entry fills the gap and i stays, so the moved buffer is looked at next: with 128
      // held and entry 5 finished, entry 127 moves to 5 and the count drops to 127. A buffer whose
      // status cannot be read goes too.
      m_apDetached[i]->Release();
      m_apDetached[i] = m_apDetached[--m_nDetached];
      m_apDetached[m_nDetached] = nullptr;
    }
    if (m_nDetached == max_detached) return false;
  }
  m_apDetached[m_nDetached++] = buffer;
  return true;
}

// Everything made from the device is released before the device itself. Detached buffers are cut
// off even while they play.
void SPlayer::Shutdown() {
  if (m_lpStreamBuffer) StopStream();
  for (int i = 0; i < m_nDetached; ++i) {
    m_apDetached[i]->Stop();
    m_apDetached[i]->Release();
    m_apDetached[i] = nullptr;
  }
  m_nDetached = 0;
  if (m_lpPrimary) {
    m_lpPrimary->Stop();
    m_lpPrimary->Release();
    m_lpPrimary = nullptr;
  }
  qelCHECK(m_lpDevice, "the sound device was never created");
  delete[] m_lpSlots;
  m_lpSlots = nullptr;
  if (m_lpDevice) m_lpDevice->Release();
  m_lpDevice = nullptr;
  if (g_lpPlayer == this) g_lpPlayer = nullptr;
}

void SPlayer::SetListener(int x, int y, int angle) {
  m_nListenerX = x;
  m_nListenerY = y;
  // The remainder keeps the sign of angle, so -90 becomes 270 and 725 becomes 5: the index stays
  // within 0 to 359.
  angle %= 360;
  if (angle < 0) angle += 360;
  m_nListenerCos = m_aCos[angle];
  m_nListenerSin = m_aSin[angle];
  m_fSecondListener = 0;
}

SampleSlot* SPlayer::Slot(int index) {
  if (!m_lpSlots || index < 0 || index >= max_slots) return nullptr;
  return &m_lpSlots[index];
}
