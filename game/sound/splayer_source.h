// A sound source of the player: plays a copy of one sample's buffer, once or
// looping, at a volume and pan that follow its offset from the listener.
#pragma once
#include "platform/sound.h"

class SPlayerSource {
 public:
  static constexpr int mode_once = 1;
  static constexpr int mode_loop = 4;

  SPlayerSource() = default;
  ~SPlayerSource() { Stop(); }
  SPlayerSource(const SPlayerSource&) = delete;
  SPlayerSource& operator=(const SPlayerSource&) = delete;

  // Keeps the offset (dx, dy) from the listener and turns it into attenuation and
  // pan; the playing buffer (if any) gets attenuation + volume and the pan.
  void SetPosition(int dx, int dy, int volume);
  // Plays the sample of soundId (a slot number): mode_once or mode_loop. A loop of
  // the same sound goes on undisturbed; anything else on the source stops.
  void Play(int soundId, int mode, int volume, int silent);
  void Stop();
  int IsPlaying() const;

  int SoundId() const { return m_nSoundId; }
  int Mode() const { return m_nMode; }
  int Attenuation() const { return m_nAttenuation; }
  int Pan() const { return m_nPan; }
  int X() const { return m_nX; }
  int Y() const { return m_nY; }
  win::LPDIRECTSOUNDBUFFER Buffer() const { return m_lpBuffer; }

 private:
  win::LPDIRECTSOUNDBUFFER m_lpBuffer = nullptr;
  int m_nX = 0;
  int m_nY = 0;
  int m_nMode = mode_once;
  int m_nSoundId = 0;
  int m_nAttenuation = -10000;
  int m_nPan = 0;
};
