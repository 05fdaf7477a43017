// Until the sound service lands: a silent service that starts, plays nothing and answers
// every query as an idle service does.
#include "shell/sound_ruler.h"

// Answers every call with a constant and keeps no state, so the calls may come in any order. Both
// starts report success and sound counts as on, yet each load gives no_sound and no source is ever
// reported as playing. GiveMeFreeSource hands out 0 on each call, so callers share one source
// number.
void KezoSoundRuler::SetHeroPosition(HeroPosition) {}
int KezoSoundRuler::Init(HWND) { return 1; }
int KezoSoundRuler::InitWithDevice(HWND, win::LPDIRECTSOUND) { return 1; }
void KezoSoundRuler::Shutdown() {}
bool KezoSoundRuler::IsSoundOn() { return true; }
SoundId KezoSoundRuler::LoadSound(const char*) { return no_sound; }
int KezoSoundRuler::ReleaseSound(SoundId, int) { return 0; }
int KezoSoundRuler::GiveMeFreeSource() { return 0; }
int KezoSoundRuler::ReleaseSource(int) { return 1; }
int KezoSoundRuler::PlaySound(SoundId, int, int, int, int, int) { return 0; }
void KezoSoundRuler::StopSource(int) {}
int KezoSoundRuler::IsSourcePlaying(int) { return 0; }
SoundId KezoSoundRuler::GetSourceSound(int) { return 0; }
int KezoSoundRuler::SourceMode(int) { return 0; }
void KezoSoundRuler::ResetListener(int, int, int) {}
void KezoSoundRuler::SetSourcePosition(int, int, int) {}
int KezoSoundRuler::SetVolume(double, int) { return 0; }
void KezoSoundRuler::WaitWhilePlaying(int, int, bool (*)(void*), void*) {}
int KezoSoundRuler::MusicVolume() { return 0; }
int KezoSoundRuler::EffectsVolume() { return 0; }
int KezoSoundRuler::MusicSource() { return -1; }
int KezoSoundRuler::LoadedSoundCount() { return 0; }
// All three pointers must be valid, since each is written without a null test; -1 in all of them
// stands for an id that holds no sound.
void KezoSoundRuler::GetChain(SoundId, int* first, int* next, int* count) { *first = *next = *count = -1; }
void KezoSoundRuler::GetSourcePlacement(int, int* attenuation, int* pan) { *attenuation = *pan = 0; }
