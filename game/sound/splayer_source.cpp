/*
 * Turns a source's place relative to the listener into volume and pan, and plays samples on
 * duplicates of their slot's buffer. SetPosition leaves attenuation and pan in the source, where
 * Play picks them up, so a source not yet placed plays from an attenuation of -10000. The caller's
 * volume is not kept and comes with each call.
 */
#include "sound/splayer_source.h"

#include <cmath>

#include "korvel_Diag.h"
#include "sound/splayer.h"

using namespace win;

namespace {

// Attenuation (minus the distance, not below -10000) and pan of an offset from a listener
// whose orientation is given by its cosine and sine times 1024.
struct Heard {
  int attenuation;
  int pan;
};

// Turns the offset by the listener's angle, in 64 bits so that far positions do not overflow. With
// the listener at 0, 0 and angle 0, a sound at 300, 400 is 500 away: attenuation -500, pan 300 *
// -800 / -500 = 480.
Heard HearFrom(int dx, int dy, int lx, int ly, long long c, long long s) {
  const long long ex = static_cast<long long>(dx) - lx;
  const long long ey = static_cast<long long>(dy) - ly;
  const double rx = static_cast<double>((c * ex - s * ey) / 1024);
  const double ry = static_cast<double>((s * ex + c * ey) / 1024);
  const double d = std::sqrt(rx * rx + ry * ry);
  Heard heard{d >= 10000.0 ? -10000 : -static_cast<int>(d), 0};
  // Less than one unit away the attenuation is 0, and the pan stays centred instead of dividing by
  // it.
  if (heard.attenuation != 0) {
    const double pan = rx * -800.0 / heard.attenuation;
    heard.pan = pan > 10000.0 ? 10000 : pan < -10000.0 ? -10000 : static_cast<int>(pan);
  }
  return heard;
}

}  // namespace

void SPlayerSource::SetPosition(int dx, int dy, int volume) {
  m_nX = dx;
  m_nY = dy;
  SPlayer* player = SPlayer::Current();
  if (!player) return;
  Heard heard = HearFrom(dx, dy, player->ListenerX(), player->ListenerY(), player->ListenerCos(),
                         player->ListenerSin());
  if (player->SecondListenerOn()) {
    const Heard second = HearFrom(dx, dy, player->SecondListenerX(), player->SecondListenerY(),
                                  player->SecondListenerCos(), player->SecondListenerSin());
    // Nearer to 0 is louder; a tie stays with the first listener.
    if (second.attenuation > heard.attenuation) heard = second;
  }
  m_nAttenuation = heard.attenuation;
  m_nPan = heard.pan;
  if (m_lpBuffer) {
    m_lpBuffer->SetVolume(m_nAttenuation + volume < DSBVOLUME_MIN ? DSBVOLUME_MIN : m_nAttenuation + volume);
    m_lpBuffer->SetPan(m_nPan);
  }
}

void SPlayerSource::Play(int soundId, int mode, int volume, int silent) {
  if (m_lpBuffer) {
    if (mode == mode_loop && m_nMode == mode_loop && soundId == m_nSoundId && IsPlaying()) return;
    Stop();
  }
  m_nSoundId = soundId;
  m_nMode = mode;
  SPlayer* player = SPlayer::Current();
  if (!player) return;
  SampleSlot* slot = player->Slot(soundId);
  if (!slot) return;
  slot->RestoreIfLost(player->Device());
  if (!slot->Buffer()) return;
  LPDIRECTSOUNDBUFFER copy = nullptr;
  // A duplicate shares the sample's data but has its own position, volume and pan, so several
  // sources can play one slot at once.
  const HRESULT hr = player->Device()->DuplicateSoundBuffer(slot->Buffer(), &copy);
  if (FAILED(hr) || !copy) {
    qelLOG('X', "res=%d", static_cast<int>(hr));
    return;
  }
  copy->SetCurrentPosition(0);
  if (silent) {
    copy->SetVolume(DSBVOLUME_MIN);
    copy->SetPan(DSBPAN_CENTER);
  } else {
    const int level = m_nAttenuation + volume;
    copy->SetVolume(volume == DSBVOLUME_MIN || level < DSBVOLUME_MIN ? DSBVOLUME_MIN : level);
    copy->SetPan(m_nPan);
  }
  copy->Play(0, 0, mode == mode_loop ? DSBPLAY_LOOPING : 0);
  m_lpBuffer = copy;
}

void SPlayerSource::Stop() {
  if (!m_lpBuffer) return;
  m_lpBuffer->Stop();
  m_lpBuffer->Release();
  m_lpBuffer = nullptr;
}

int SPlayerSource::IsPlaying() const {
  if (!m_lpBuffer) return 0;
  // A sound that has run out keeps its buffer until Stop or the next Play, so the device is asked.
  DWORD status = 0;
  if (FAILED(m_lpBuffer->GetStatus(&status))) return 0;
  return (status & DSBSTATUS_PLAYING) ? 1 : 0;
}
