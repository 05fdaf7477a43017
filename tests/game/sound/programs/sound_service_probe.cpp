// Helper for the device tests: starts the sound service on the system's audio as
// the game does. Exit code 0: sound on, and a played sound ran to its end on the
// device's own thread; 20: sound off, every call returning at once; 1: anything else.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hostrel/hostrel.h"
#include "sound/sound_ruler.h"
#include "vidrane/wav.h"

namespace {
bool Ping(const char* name, std::vector<unsigned char>& data) {
  if (std::string(name) != "SNDPING") return false;
  std::vector<std::int16_t> frames(1102, 6000);  // 50 ms
  data = vidrane::wav_file(1, 16, 22050, frames.data(), frames.size() * 2);
  return true;
}
}  // namespace

int main() {
  File::set_source(&Ping);
  const auto start = std::chrono::steady_clock::now();
  const int on = KezoSoundRuler::Init(reinterpret_cast<HWND>(std::uintptr_t{0x1234}));
  const SoundId id = KezoSoundRuler::LoadSound("SndPing");
  const int source = KezoSoundRuler::GiveMeFreeSource();
  KezoSoundRuler::PlaySound(id, 0, 0, source, 1, 1);
  const int started = KezoSoundRuler::IsSourcePlaying(source);
  KezoSoundRuler::WaitWhilePlaying(source, 3000, nullptr, nullptr);
  const int still = KezoSoundRuler::IsSourcePlaying(source);
  KezoSoundRuler::Shutdown();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("on %d id %d source %d started %d still %d after %lld ms\n", on, id, source, started, still,
              static_cast<long long>(ms));
  if (on && id >= 0 && started && !still) return 0;
  if (!on && id == 1 && source == 0 && !started && ms < 1000) return 20;
  return 1;
}
