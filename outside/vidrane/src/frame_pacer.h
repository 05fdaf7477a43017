// Keeps shown frames to a cap a second by waiting for each frame's turn, and measures how
// many frames a second are shown.
#pragma once
#include <chrono>
#include <thread>

namespace vidrane::detail {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();
  using SleepUntil = void (*)(Clock::time_point);

  FramePacer() = default;
  // With another clock and sleep, so that pacing can be checked without waiting.
  FramePacer(Now now, SleepUntil sleep_until) : m_now(now), m_sleep_until(sleep_until) {}

  // Waits until a frame may be shown under the cap (0 or less: no cap) and counts it.
  void next_frame(int cap);
  // Frames a second over the last measured second (0 before the first second ends).
  int rate() const { return m_rate; }

 private:
  Now m_now = &Clock::now;
  SleepUntil m_sleep_until = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
  bool m_started = false;
  Clock::time_point m_last;     // when the last frame was shown (or its turn, when on time)
  Clock::time_point m_window;   // start of the second being measured
  int m_count = 0;              // frames shown after m_window
  int m_rate = 0;
};

}  // namespace vidrane::detail
