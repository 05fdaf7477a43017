#include <chrono>
#include <thread>

#include "sound/sound_ruler.h"

void KezoSoundRuler::WaitWhilePlaying(int source, int maxMilliseconds, bool (*pump)(void* context),
                                      void* context) {
  if (maxMilliseconds > longest_wait_ms) maxMilliseconds = longest_wait_ms;
  const auto start = std::chrono::steady_clock::now();
  const auto limit = std::chrono::milliseconds(maxMilliseconds > 0 ? maxMilliseconds : 0);
  // Sound off, an idle source or a loop: nothing to wait for.
  while (IsSoundOn() && IsSourcePlaying(source) && SourceMode(source) != mode_loop) {
    if (std::chrono::steady_clock::now() - start >= limit) return;
    if (pump && !pump(context)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
