// Primary and secondary buffers of the sound stand-in.
#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "sound_mixer.h"

namespace plat::sound {

class Buffer final : public win::IDirectSoundBuffer {
 public:
  // A secondary buffer on the data (with the mixer's lock held), or the primary buffer.
  static Buffer* NewSecondary(std::shared_ptr<Mixer> mixer, DWORD flags,
                              std::shared_ptr<Samples> data);
  static Buffer* NewPrimary(std::shared_ptr<Mixer> mixer, DWORD flags);
  // A duplicate sharing the data (with the mixer's lock held).
  Buffer* NewDuplicate();

  bool IsPrimary() const { return m_primary; }
  const std::shared_ptr<Mixer>& MixerOf() const { return m_mixer; }
  bool LostLocked() const;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) override;
  HRESULT GetStatus(DWORD* status) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second,
               DWORD* secondBytes, DWORD flags) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT SetCurrentPosition(DWORD position) override;
  HRESULT SetFormat(const win::WAVEFORMATEX* format) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT SetPan(LONG pan) override;
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) override;
  HRESULT Restore() override;

 private:
  Buffer(std::shared_ptr<Mixer> mixer, DWORD flags, bool primary);
  ~Buffer() override = default;
  void UpdateGains();  // locked

  // A region handed out by Lock: the caller writes this copy, Unlock stores it.
  struct Region {
    std::vector<std::uint8_t> copy;
    DWORD offset = 0;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
  };

  std::atomic<ULONG> m_refs{1};
  const std::shared_ptr<Mixer> m_mixer;
  const DWORD m_flags;
  const bool m_primary;
  // Guarded by the mixer's lock:
  Voice m_voice;
  LONG m_volume = 0;
  LONG m_pan = 0;
  std::vector<std::unique_ptr<Region>> m_regions;
  win::WAVEFORMATEX m_primaryFormat{};
  bool m_primaryPlaying = false;
};

// Checks a PCM format the mixer can play: DS_OK, DSERR_INVALIDPARAM or DSERR_BADFORMAT.
HRESULT CheckFormat(const win::WAVEFORMATEX* format);

}  // namespace plat::sound
