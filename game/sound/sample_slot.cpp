/*
 * Fills a sound buffer from a WAV file and keeps the file name, so the same sample can be read
 * again later. SetName must come before Load, which returns 0 without a name, and RestoreIfLost
 * goes back through Load. A buffer held by a slot is let go through ReleaseBuffer, which keeps the
 * byte total shared by all slots in step.
 */
#include "sound/sample_slot.h"

#include <cstring>
#include <string>

#include "korvel_Diag.h"
#include "sound/wav_reader.h"

using namespace win;

long SampleSlot::s_nLoadedBytes = 0;

// May be called twice in a row: the first call zeroes m_nBytes, so the second subtracts nothing
// from the total.
void SampleSlot::ReleaseBuffer() {
  if (m_lpBuffer) m_lpBuffer->Release();
  m_lpBuffer = nullptr;
  s_nLoadedBytes -= m_nBytes;
  m_nBytes = 0;
}

// name must not point at this slot's own stored name, which is deleted before the copy is made.
void SampleSlot::SetName(const char* name, int flags) {
  ReleaseBuffer();
  delete[] m_lpszName;
  m_lpszName = nullptr;
  if (name) {
    const std::size_t n = std::strlen(name);
    m_lpszName = new char[n + 1];
    std::memcpy(m_lpszName, name, n + 1);
  }
  m_nFlags = flags;
}

void SampleSlot::Clear() { SetName(nullptr, 0); }

int SampleSlot::Load(LPDIRECTSOUND device) {
  ReleaseBuffer();
  if (!device || !m_lpszName) return 0;
  WavSample sample;
  std::string error;
  if (!ReadWavSample(m_lpszName, sample, error)) {
    qelLOG('E', "Blednie odczytany wave - cos nie tak z plikiem: %s (%s)", m_lpszName, error.c_str());
    return 0;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = static_cast<DWORD>(m_nFlags);
  desc.dwBufferBytes = static_cast<DWORD>(sample.data.size());
  desc.lpwfxFormat = &sample.format;
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  HRESULT hr = device->CreateSoundBuffer(&desc, &buffer, nullptr);
  if (FAILED(hr) || !buffer) {
    qelLOG('E', "Sound %s: no buffer of %u bytes (error %08x)", m_lpszName,
           static_cast<unsigned>(sample.data.size()), static_cast<unsigned>(hr));
    return 0;
  }
  LPVOID part = nullptr;
  DWORD partBytes = 0;
  hr = buffer->Lock(0, 0, &part, &partBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
  if (FAILED(hr)) {
    // The buffer is not yet stored in the slot, so ReleaseBuffer would miss it.
    buffer->Release();
    return 0;
  }
  std::memcpy(part, sample.data.data(), partBytes < desc.dwBufferBytes ? partBytes : desc.dwBufferBytes);
  buffer->Unlock(part, partBytes, nullptr, 0);
  m_lpBuffer = buffer;
  m_nBytes = static_cast<long>(desc.dwBufferBytes);
  s_nLoadedBytes += m_nBytes;
  return 1;
}

void SampleSlot::RestoreIfLost(LPDIRECTSOUND device) {
  if (!m_lpBuffer) {
    Load(device);
    return;
  }
  DWORD status = 0;
  m_lpBuffer->GetStatus(&status);
  if (!(status & DSBSTATUS_BUFFERLOST)) return;
  m_lpBuffer->Restore();
  ReleaseBuffer();
  qelLOG('N', "Recreating sound buffer - filename %s", m_lpszName ? m_lpszName : "");
  Load(device);
}
