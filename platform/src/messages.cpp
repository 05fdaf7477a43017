/*
 * Keeps one process-wide message queue behind a mutex. Posting appends a time-stamped record,
 * PostMessageFirst puts one in front, and PeekMessage pumps events and then hands out the first
 * record that passes its filter. A quit request is a flag beside the queue, so it is delivered
 * only when no posted message matches.
 */
#include "platform/messages.h"

#include <deque>
#include <mutex>

#include "event_pump.h"
#include "messages_front.h"
#include "platform/process.h"

namespace {

struct Queue {
  std::mutex lock;
  std::deque<win::MSG> posted;
  bool quit = false;
  int quitCode = 0;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

// A null hwnd lets every window through, and 0, 0 every message. Otherwise both ends of the range
// belong to it.
bool Matches(const win::MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

}  // namespace

namespace plat {
namespace detail {
void PostMessageFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  q.posted.push_front(win::MSG{hwnd, message, wParam, lParam, plat::PreciseTickMs()});
}
}  // namespace detail
}  // namespace plat

namespace win {

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  q.posted.push_back(MSG{hwnd, message, wParam, lParam, plat::PreciseTickMs()});
  return 1;
}

void PostQuitMessage(int exitCode) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  // A second request before delivery replaces the exit code; still only one WM_QUIT comes out.
  q.quit = true;
  q.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  // Runs before the lock is taken: the mutex is not recursive, so an event handler that posts a
  // message would deadlock under it.
  plat::detail::PumpEvents();
  Queue& q = TheQueue();
  std::lock_guard lock(q.lock);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!Matches(*it, hwnd, lo, hi)) continue;
    if (msg) *msg = *it;
    if (remove & PM_REMOVE) q.posted.erase(it);
    return 1;
  }
  // The quit request comes last, and only when the filter lets it through.
  if (q.quit && (lo == 0 && hi == 0 ? true : (WM_QUIT >= lo && WM_QUIT <= hi))) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, plat::PreciseTickMs()};
    if (remove & PM_REMOVE) q.quit = false;
    return 1;
  }
  return 0;
}

}  // namespace win
