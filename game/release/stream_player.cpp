// What the unoptimised release program adds to the sound player: a WAV file streamed
// through a looping one-second buffer, one-shot buffers handed to the player, two ways to
// play a sample slot's own buffer, and a second listener.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "korvel_Diag.h"
#include "platform/mmtimer.h"
#include "sound/sample_slot.h"
#include "sound/splayer.h"

using namespace win;

namespace {

// The buffer holds one second, so a refill normally replaces about a tenth of it.
constexpr UINT kRefillMs = 100;

// The top byte is cast before its shift because a promoted int would overflow from 0x80 upward.
std::uint32_t Le32(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

// Walks the chunks as far as "data" and leaves the file at its first sample, where RefillStream
// reads on. The player owns the file only once the buffer exists; the failures before that close
// it here.
void SPlayer::OpenStream(const char* fileName) {
  if (!m_lpDevice || !m_fSoundSwitch || !fileName) return;
  std::FILE* file = std::fopen(fileName, "rb");
  if (!file) return;
  // A second stream replaces the first rather than leaving it running unowned.
  if (m_lpStreamBuffer) StopStream();
  unsigned char header[12];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) {
    std::fclose(file);
    return;
  }
  const long end = static_cast<long>(std::min<std::uint32_t>(Le32(header + 4), 0x7FFFFFF0u)) + 4;
  bool data = false;
  m_nStreamLeft = 0;
  while (std::ftell(file) < end) {
    unsigned char chunk[8];
    if (std::fread(chunk, 1, sizeof chunk, file) != sizeof chunk) {
      std::fclose(file);
      return;
    }
    const std::uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Keeps at most the 18 bytes of a WAVEFORMATEX; of a 40-byte chunk the other 22 are skipped.
      const std::uint32_t kept = std::min<std::uint32_t>(size, 18);
      if (std::fread(&m_streamFormat, 1, kept, file) != kept) {
        std::fclose(file);
        return;
      }
      std::fseek(file, static_cast<long>(size - kept), SEEK_CUR);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      m_nStreamLeft = static_cast<int>(std::min<std::uint32_t>(size, 0x7FFFFFFF));
      data = true;
      break;
    } else if (size > 0x7FFFFFFF || std::fseek(file, static_cast<long>(size), SEEK_CUR) != 0) {
      break;
    }
  }
  if (!data) {
    std::fclose(file);
    return;
  }
  m_nStreamSize = static_cast<int>(std::min<DWORD>(m_streamFormat.nAvgBytesPerSec, DSBSIZE_MAX));
  DSBUFFERDESC desc{};
  desc.dwSize = 20;
  desc.dwFlags = DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = static_cast<DWORD>(m_nStreamSize);
  desc.lpwfxFormat = &m_streamFormat;
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  if (FAILED(m_lpDevice->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer) {
    qelLOG('W', "the stream of %s cannot be played: its format is refused", fileName);
    std::fclose(file);
    return;
  }
  m_lpStreamFile = file;
  m_lpStreamBuffer = buffer;
  DWORD play = 0, write = 0;
  buffer->GetCurrentPosition(&play, &write);
  // Filling and playing begin at the same offset, so the file's first block is heard first. With
  // 44100 bytes and both cursors at 0, start is 4 and the first refill writes 36750 bytes.
  const DWORD start = (write + 4) % static_cast<DWORD>(m_nStreamSize);
  m_nStreamWrite = static_cast<int>(start);
  RefillStream();
  buffer->SetCurrentPosition(start);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  // Started last, so that no timed refill meets the first one above.
  m_nStreamTimer = timeSetEvent(kRefillMs, kRefillMs, &SPlayer::StreamTimerProc, reinterpret_cast<DWORD_PTR>(this),
                                TIME_PERIODIC);
  if (!m_nStreamTimer) qelLOG('W', "the stream of %s has no refill timer: it plays its first second only", fileName);
}

// Replaces what has been played since the last call, from m_nStreamWrite round to the play cursor.
// With 44100 bytes, writing at 40000 and playing at 5000, n is -35000 + 44100 = 9100: 4100 bytes
// go to the buffer's end and 5000 to its start.
void SPlayer::RefillStream() {
  if (!m_lpStreamBuffer || !m_lpStreamFile || m_nStreamSize <= 0) return;
  DWORD play = 0, write = 0;
  if (FAILED(m_lpStreamBuffer->GetCurrentPosition(&play, &write))) return;
  // A changed master volume reaches the running stream here, at the next refill.
  m_lpStreamBuffer->SetVolume(m_nMasterVolume.load());
  int n = static_cast<int>(play) - m_nStreamWrite;
  if (n == 0) return;
  if (n < 0) n += m_nStreamSize;
  // Stopping a sixth short keeps the write position from meeting the play cursor, which the next
  // call would take for nothing to do.
  n = std::min(n, m_nStreamSize * 5 / 6);
  if (n <= 0) return;
  std::vector<unsigned char> block(static_cast<std::size_t>(n));
  const std::size_t got = std::fread(block.data(), 1, block.size(), m_lpStreamFile);
  std::fill(block.begin() + static_cast<std::ptrdiff_t>(got), block.end(), 0);  // silence after the file
  m_nStreamLeft -= n;
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0, secondBytes = 0;
  if (SUCCEEDED(m_lpStreamBuffer->Lock(static_cast<DWORD>(m_nStreamWrite), static_cast<DWORD>(n), &first, &firstBytes,
                                       &second, &secondBytes, 0))) {
    const DWORD a = std::min<DWORD>(firstBytes, static_cast<DWORD>(n));
    if (first) std::memcpy(first, block.data(), a);
    if (second) std::memcpy(second, block.data() + a, std::min<DWORD>(secondBytes, static_cast<DWORD>(n) - a));
    m_lpStreamBuffer->Unlock(first, firstBytes, second, secondBytes);
  }
  m_nStreamWrite += n;
  if (m_nStreamWrite >= m_nStreamSize) m_nStreamWrite -= m_nStreamSize;
}

// The user value is the player given to timeSetEvent, so the timer must be stopped before that
// player is destroyed.
void SPlayer::StreamTimerProc(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t) {
  if (SPlayer* player = reinterpret_cast<SPlayer*>(user)) player->RefillStream();
}

// The last buffer moves into the freed place and i stays, so the moved one is checked too. A
// failed GetStatus leaves status 0 and counts as finished.
void SPlayer::ReleaseFinished() {
  for (int i = 0; i < m_nDetached;) {
    DWORD status = 0;
    m_apDetached[i]->GetStatus(&status);
    if (status & DSBSTATUS_PLAYING) {
      ++i;
      continue;
    }
    m_apDetached[i]->Release();
    m_apDetached[i] = m_apDetached[--m_nDetached];
    m_apDetached[m_nDetached] = nullptr;
  }
}

// Angles run 32768 to the half turn and are measured from a quarter turn; the results are scaled
// by 1024. An angle of 16384 gives cosine 1024 and sine 0.
void SPlayer::SetSecondListener(int x, int y, int angle) {
  m_nSecondX = x;
  m_nSecondY = y;
  const double a = (16384 - angle) * 3.1415926 / 32768;
  m_nSecondCos = static_cast<int>(std::cos(a) * 1024);
  m_nSecondSin = static_cast<int>(std::sin(a) * 1024);
  m_fSecondListener = 1;
}

void SampleSlot::PlayFromStart() {
  SPlayer* player = SPlayer::Current();
  if (!player || !player->SoundSwitch()) return;
  RestoreIfLost(player->Device());
  if (!m_lpBuffer) return;
  DWORD status = 0;
  m_lpBuffer->GetStatus(&status);
  m_lpBuffer->SetCurrentPosition(0);
  // DirectSound refuses SetVolume on a buffer created without this flag.
  if (m_nFlags & DSBCAPS_CTRLVOLUME) m_lpBuffer->SetVolume(player->MasterVolume());
  m_lpBuffer->Play(0, 0, 0);
}

void SampleSlot::PlayDetached() {
  SPlayer* player = SPlayer::Current();
  if (!player || !player->SoundSwitch()) return;
  RestoreIfLost(player->Device());
  if (!m_lpBuffer) return;
  DWORD status = 0;
  m_lpBuffer->GetStatus(&status);
  m_lpBuffer->SetCurrentPosition(0);
  m_lpBuffer->Play(0, 0, 0);
  // The status dates from before Play: a buffer that was already sounding is only rewound and
  // stays with the slot, as does one the player does not accept.
  if (!(status & DSBSTATUS_PLAYING) && player->AddDetached(m_lpBuffer)) {
    // The player owns the buffer now; the slot's next use loads its own again.
    m_lpBuffer = nullptr;
    s_nLoadedBytes -= m_nBytes;
    m_nBytes = 0;
  }
}
