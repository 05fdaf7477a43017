#include "frame_pacer.h"

namespace vidrane::detail {

void FramePacer::next_frame(int cap) {
  Clock::time_point now = m_now();
  if (m_started && cap > 0) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
    const Clock::time_point turn = m_last + period;
    if (now < turn) {
      m_sleep_until(turn);
      now = m_now();
    }
    // On time, the next turn counts from this one, so the rate does not drift below the
    // cap; a frame that came late starts the count afresh.
    m_last = now - turn < period ? turn : now;
  } else {
    m_last = now;
  }
  if (!m_started) {
    m_started = true;
    m_window = now;
    return;
  }
  ++m_count;
  const auto elapsed = now - m_window;
  if (elapsed >= std::chrono::seconds(1)) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    m_rate = static_cast<int>(m_count / seconds + 0.5);
    m_window = now;
    m_count = 0;
  }
}

}  // namespace vidrane::detail
