/*
 * Gives callers buffer objects that steer voices inside a shared Mixer. Each secondary buffer
 * embeds one Voice, which the mixer lists by address and reads while mixing, so changes to a
 * playing voice happen under the mixer's lock. Lock and Unlock work as a pair on private copies,
 * and duplicates share one block of samples. When the output goes away the mixer's generation
 * changes, which makes a buffer lost until Restore matches it again. The primary buffer has no
 * sample data, just a format and a playing flag.
 */
#include "sound_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/fail.h"

namespace plat::sound {

using namespace win;

HRESULT CheckFormat(const WAVEFORMATEX* f) {
  if (!f) return DSERR_INVALIDPARAM;
  if (f->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
  if (f->nChannels != 1 && f->nChannels != 2) return DSERR_BADFORMAT;
  if (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) return DSERR_BADFORMAT;
  if (f->nSamplesPerSec < 100 || f->nSamplesPerSec > 200000) return DSERR_BADFORMAT;
  // ReadFrame steps by this field, so it must be the true frame size: 16-bit stereo gives 2 * 16 /
  // 8 = 4 bytes, 8-bit mono gives 1.
  if (f->nBlockAlign != f->nChannels * f->wBitsPerSample / 8) return DSERR_BADFORMAT;
  return DS_OK;
}

Buffer::Buffer(std::shared_ptr<Mixer> mixer, DWORD flags, bool primary)
    : m_mixer(std::move(mixer)), m_flags(flags), m_primary(primary) {}

Buffer* Buffer::NewSecondary(std::shared_ptr<Mixer> mixer, DWORD flags,
                             std::shared_ptr<Samples> data) {
  Buffer* b = new Buffer(mixer, flags, false);
  b->m_voice.data = std::move(data);
  b->m_voice.generation = mixer->Generation();
  mixer->Add(&b->m_voice);
  return b;
}

Buffer* Buffer::NewPrimary(std::shared_ptr<Mixer> mixer, DWORD flags) {
  Buffer* b = new Buffer(mixer, flags, true);
  b->m_primaryFormat = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  return b;
}

// The copy starts stopped at frame 0. NewSecondary leaves its gains at 1, so they are worked out
// again from the copied volume and pan.
Buffer* Buffer::NewDuplicate() {
  Buffer* b = NewSecondary(m_mixer, m_flags, m_voice.data);
  b->m_volume = m_volume;
  b->m_pan = m_pan;
  b->UpdateGains();
  return b;
}

// The generation starts at 1, reads as 0 while the device is gone and as 2 after the first
// recovery, so a buffer holding 1 stays lost in both phases.
bool Buffer::LostLocked() const {
  return !m_primary && m_voice.generation != m_mixer->Generation();
}

// Pan weakens the far side and leaves the near one alone: volume -600 with pan 1000 gives right
// 0.50 and left 0.50 * 0.32 = 0.16.
void Buffer::UpdateGains() {
  float gain = GainOf(m_volume);
  m_voice.gainLeft = gain * (m_pan > 0 ? GainOf(-m_pan) : 1.0f);
  m_voice.gainRight = gain * (m_pan < 0 ? GainOf(m_pan) : 1.0f);
}

ULONG Buffer::AddRef() { return ++m_refs; }

ULONG Buffer::Release() {
  ULONG left = --m_refs;
  if (left == 0) {
    {
      // The voice must leave the mixer's lists before its memory goes. The guard ends before the
      // delete, since the buffer may hold the last share of the mixer and so of this mutex.
      std::lock_guard guard(m_mixer->lock);
      if (m_primary) {
        if (m_mixer->primary == this) m_mixer->primary = nullptr;
      } else {
        m_mixer->Remove(&m_voice);
      }
    }
    delete this;
  }
  return left;
}

HRESULT Buffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) {
  std::lock_guard guard(m_mixer->lock);
  DWORD pos = 0;
  if (!m_primary) {
    if (LostLocked()) return DSERR_BUFFERLOST;
    pos = static_cast<DWORD>(m_voice.position >> 32) * m_voice.data->format.nBlockAlign;
  }
  if (playCursor) *playCursor = pos;
  if (writeCursor) *writeCursor = pos;
  return DS_OK;
}

HRESULT Buffer::GetStatus(DWORD* status) {
  if (!status) return DSERR_INVALIDPARAM;
  // Called before the guard because a loss found here makes the mixer take the same non-recursive
  // lock.
  m_mixer->CheckOutput();
  std::lock_guard guard(m_mixer->lock);
  if (m_primary) {
    *status = m_primaryPlaying ? (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING) : 0;
  } else if (LostLocked()) {
    *status = DSBSTATUS_BUFFERLOST;
  } else {
    *status = 0;
    if (m_voice.playing) *status = DSBSTATUS_PLAYING | (m_voice.looping ? DSBSTATUS_LOOPING : 0);
  }
  return DS_OK;
}

HRESULT Buffer::Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second,
                     DWORD* secondBytes, DWORD flags) {
  if (flags & ~(DSBLOCK_FROMWRITECURSOR | DSBLOCK_ENTIREBUFFER)) PLAT_UNSUPPORTED("Lock flags");
  // Writing the primary buffer would need a cooperative level we do not offer.
  if (m_primary) return DSERR_PRIOLEVELNEEDED;
  if (!first || !firstBytes || (second && !secondBytes)) return DSERR_INVALIDPARAM;
  m_mixer->CheckOutput();
  std::lock_guard guard(m_mixer->lock);
  if (LostLocked()) return DSERR_BUFFERLOST;
  const std::vector<std::uint8_t>& data = m_voice.data->bytes;
  const DWORD size = static_cast<DWORD>(data.size());
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
  if (flags & DSBLOCK_FROMWRITECURSOR)
    offset = static_cast<DWORD>(m_voice.position >> 32) * m_voice.data->format.nBlockAlign;
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  auto region = std::make_unique<Region>();
  region->offset = offset;
  // A region past the end wraps to the start: offset 900 and 300 bytes in a buffer of 1000 give
  // 100 bytes first and 200 second. A caller without a second pointer gets just the 100.
  region->firstBytes = std::min(bytes, size - offset);
  region->secondBytes = second ? bytes - region->firstBytes : 0;
  region->copy.resize(region->firstBytes + region->secondBytes);
  std::memcpy(region->copy.data(), data.data() + offset, region->firstBytes);
  std::memcpy(region->copy.data() + region->firstBytes, data.data(), region->secondBytes);
  *first = region->copy.data();
  *firstBytes = region->firstBytes;
  if (second) {
    *second = region->secondBytes ? region->copy.data() + region->firstBytes : nullptr;
    *secondBytes = region->secondBytes;
  }
  // Growing the list moves only the owning pointers, so addresses given out for earlier regions
  // stay valid.
  m_regions.push_back(std::move(region));
  return DS_OK;
}

HRESULT Buffer::Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) {
  // Declared ahead of the guard so that the copy is freed after the lock is released.
  std::unique_ptr<Region> region;
  std::lock_guard guard(m_mixer->lock);
  // The first pointer identifies the region. The primary buffer has no regions, so it fails here
  // before its absent sample data is touched.
  auto it = std::find_if(m_regions.begin(), m_regions.end(),
                         [&](const auto& r) { return r->copy.data() == first; });
  if (it == m_regions.end()) return DSERR_INVALIDPARAM;
  region = std::move(*it);
  m_regions.erase(it);
  std::vector<std::uint8_t>& data = m_voice.data->bytes;
  std::memcpy(data.data() + region->offset, region->copy.data(),
              std::min(firstBytes, region->firstBytes));
  if (second && second == region->copy.data() + region->firstBytes)
    std::memcpy(data.data(), second, std::min(secondBytes, region->secondBytes));
  return DS_OK;
}

HRESULT Buffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
  if (flags & ~DSBPLAY_LOOPING) PLAT_UNSUPPORTED("Play flags other than DSBPLAY_LOOPING");
  if (reserved || priority) return DSERR_INVALIDPARAM;
  m_mixer->CheckOutput();
  std::lock_guard guard(m_mixer->lock);
  if (m_primary) {
    if (!(flags & DSBPLAY_LOOPING)) return DSERR_INVALIDPARAM;
    m_primaryPlaying = true;
    return DS_OK;
  }
  if (LostLocked()) return DSERR_BUFFERLOST;
  // Playback goes on from the current position; nothing here rewinds it. Play on a playing buffer
  // just changes whether it loops.
  m_voice.playing = true;
  m_voice.looping = (flags & DSBPLAY_LOOPING) != 0;
  m_mixer->Started(&m_voice);
  return DS_OK;
}

HRESULT Buffer::SetCurrentPosition(DWORD position) {
  if (m_primary) return DSERR_INVALIDCALL;
  std::lock_guard guard(m_mixer->lock);
  if (LostLocked()) return DSERR_BUFFERLOST;
  if (position >= m_voice.data->bytes.size()) return DSERR_INVALIDPARAM;
  // Rounds down to a frame and clears the fraction: byte 1002 at 4 bytes a frame becomes frame
  // 250.
  m_voice.position = static_cast<std::uint64_t>(position / m_voice.data->format.nBlockAlign) << 32;
  return DS_OK;
}

HRESULT Buffer::SetFormat(const WAVEFORMATEX* format) {
  if (!m_primary) return DSERR_INVALIDCALL;
  std::lock_guard guard(m_mixer->lock);
  if (m_mixer->cooperativeLevel < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  if (HRESULT hr = CheckFormat(format); FAILED(hr)) return hr;
  // The mixer keeps its own rate; the format is what the device is asked for.
  m_primaryFormat = *format;
  return DS_OK;
}

HRESULT Buffer::SetVolume(LONG volume) {
  if (!(m_flags & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard guard(m_mixer->lock);
  m_volume = volume;
  UpdateGains();
  return DS_OK;
}

HRESULT Buffer::SetPan(LONG pan) {
  if (!(m_flags & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard guard(m_mixer->lock);
  m_pan = pan;
  UpdateGains();
  return DS_OK;
}

HRESULT Buffer::Stop() {
  std::lock_guard guard(m_mixer->lock);
  if (m_primary)
    m_primaryPlaying = false;
  else
    m_voice.playing = false;
  return DS_OK;
}

HRESULT Buffer::Restore() {
  if (m_primary) return DS_OK;
  m_mixer->CheckOutput();
  {
    std::lock_guard guard(m_mixer->lock);
    if (!LostLocked()) return DS_OK;
  }
  // Reacquire takes the lock itself, so it is released in between; another loss may slip in, which
  // the zero generation below reveals. Samples and position are untouched, and the buffer stays
  // stopped until Play.
  if (!m_mixer->Reacquire()) return DSERR_BUFFERLOST;
  std::lock_guard guard(m_mixer->lock);
  std::uint32_t generation = m_mixer->Generation();
  if (generation == 0) return DSERR_BUFFERLOST;
  m_voice.generation = generation;
  return DS_OK;
}

}  // namespace plat::sound
