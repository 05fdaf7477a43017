/*
 * Blocks the caller while the source plays a tune that is not looping, asking the query again on
 * each pass and handling window messages between sleeps of 10 ms, until the tune ends, sound goes
 * off or the limit is reached.
 */
#include "shell/game_over_wait.h"

#include <chrono>
#include <thread>

#include "platform/window.h"
#include "shell/kezo_main.h"
#include "shell/sound_ruler.h"

namespace {

int Loops(int source) { return KezoSoundRuler::SourceMode(source) == KezoSoundRuler::mode_loop; }

const SourceQuery kSoundService = {KezoSoundRuler::IsSoundOn, KezoSoundRuler::IsSourcePlaying, Loops};

bool StillPlaying(const SourceQuery& q, int source) {
  return q.soundOn() && q.playing(source) && !q.looping(source);
}

// Handles the window's messages; a quit message is put back for the main loop.
void HandleMessages() {
  win::MSG msg;
  while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    // Returning at once leaves the quit message queued; another turn of this loop would take it
    // out again.
    if (msg.message == win::WM_QUIT) {
      win::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
}

}  // namespace

unsigned WaitForSourceToEnd(int source, unsigned limitMs, const SourceQuery* query) {
  const SourceQuery& q = query ? *query : kSoundService;
  using Clock = std::chrono::steady_clock;
  // Time is read from the steady clock, not counted in sleeps, which may last longer than 10 ms.
  const Clock::time_point start = Clock::now();
  unsigned waited = 0;
  while (StillPlaying(q, source) && waited < limitMs) {
    HandleMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    waited = static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  }
  return waited;
}
