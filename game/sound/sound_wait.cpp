#include <chrono>
#include <thread>

#include "sound/sound_ruler.h"
#include "sound/splayer.h"

void KezoSoundRuler::WaitWhilePlaying(int source, int maxMilliseconds, bool (*pump)(void* context),
                                      void* context) {
  if (maxMilliseconds > longest_wait_ms) maxMilliseconds = longest_wait_ms;
  if (maxMilliseconds < 0) maxMilliseconds = 0;
  // Sound off, an idle source or a loop: nothing to wait for.
  auto waiting = [source] { return IsSoundOn() && IsSourcePlaying(source) && SourceMode(source) != mode_loop; };
  const SPlayer* player = SPlayer::Current();
  if (player && player->ClockedByTicks()) {
    // Headless: the wait is counted in ticks of sound played, not in the machine's time.
    const int ticks = maxMilliseconds * SPlayer::ticks_per_second / 1000;
    for (int t = 0; t < ticks && waiting(); ++t) {
      if (pump && !pump(context)) return;
      TickPassed();
    }
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto limit = std::chrono::milliseconds(maxMilliseconds);
  while (waiting()) {
    if (std::chrono::steady_clock::now() - start >= limit) return;
    if (pump && !pump(context)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
