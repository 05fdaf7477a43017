// Until the sound service lands: the game runs silent. Every operation answers as the
// service does with sound off.
#include "shell/kezo_sound_ruler.h"

int KezoSoundRuler::Init(HWND) { return 0; }
void KezoSoundRuler::Shutdown() {}
int KezoSoundRuler::IsSoundOn() { return 0; }
SoundId KezoSoundRuler::LoadSound(const char*) { return 1; }
int KezoSoundRuler::ReleaseSound(SoundId, int) { return 0; }
int KezoSoundRuler::GiveMeFreeSource() { return 0; }
int KezoSoundRuler::ReleaseSource(int) { return 1; }
int KezoSoundRuler::PlaySound(SoundId, int, int, int, int, int) { return 0; }
void KezoSoundRuler::StopSource(int) {}
int KezoSoundRuler::IsSourcePlaying(int) { return 0; }
int KezoSoundRuler::IsSourceLooping(int) { return 0; }
SoundId KezoSoundRuler::GetSourceSound(int) { return 0; }
void KezoSoundRuler::ResetListener(int, int, int) {}
void KezoSoundRuler::SetSourcePosition(int, int, int) {}
int KezoSoundRuler::SetVolume(double, int) { return 0; }
