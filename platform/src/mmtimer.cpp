/*
 * Runs periodic callbacks on SDL timers. timeSetEvent registers a shared record and gives SDL only
 * its id; OnSdlTimer looks the id up at each tick, and timeKillEvent unregisters the record and
 * waits for a callback in progress. The map's lock is not held while a callback runs, so a
 * callback can use these functions without blocking on it.
 */
#include "platform/mmtimer.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/fail.h"
#include "platform/process.h"
#include "sdl_api.h"
#include "sdl_init.h"

namespace {

// Owned jointly by the map and a tick in progress, so a kill does not free the record under its
// own callback.
struct Timer {
  UINT id = 0;
  win::LPTIMECALLBACK callback = nullptr;
  DWORD_PTR user = 0;
  std::atomic<SDL_TimerID> sdlId{0};
  std::mutex running;  // held while the callback runs
  std::atomic<bool> killed{false};
  std::atomic<std::thread::id> runner{};
};

struct Timers {
  std::mutex lock;
  std::map<UINT, std::shared_ptr<Timer>> live;
  UINT nextId = 1;
};

Timers& TheTimers() {
  // Never destroyed: the timer thread may still look here while the program ends.
  static Timers* timers = new Timers;
  return *timers;
}

std::shared_ptr<Timer> Lookup(UINT id) {
  Timers& t = TheTimers();
  std::lock_guard guard(t.lock);
  auto it = t.live.find(id);
  return it == t.live.end() ? nullptr : it->second;
}

Uint32 OnSdlTimer(Uint32 interval, void* param) {
  // The parameter is an id, not a pointer: a late tick for a killed timer finds no record and
  // returns 0, which tells SDL to stop it.
  UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(param));
  std::shared_ptr<Timer> timer = Lookup(id);
  if (!timer) return 0;
  std::lock_guard guard(timer->running);
  // A kill can land between the lookup and taking this lock; the test keeps the callback from
  // starting after that.
  if (timer->killed) return 0;
  timer->runner = std::this_thread::get_id();
  timer->callback(timer->id, 0, timer->user, 0, 0);
  timer->runner = std::thread::id{};
  return timer->killed ? 0 : interval;
}

}  // namespace

namespace win {

DWORD timeGetTime() { return plat::PreciseTickMs(); }

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT flags) {
  if (flags != (TIME_PERIODIC | TIME_CALLBACK_FUNCTION))
    PLAT_UNSUPPORTED("timeSetEvent other than a periodic callback function");
  if (!callback || delay < 1 || delay > 1000000) return 0;
  if (!plat::detail::StartSdl(SDL_INIT_TIMER)) return 0;
  auto timer = std::make_shared<Timer>();
  timer->callback = callback;
  timer->user = user;
  Timers& t = TheTimers();
  {
    std::lock_guard guard(t.lock);
    timer->id = t.nextId++;
    // 0 is the failure result of timeSetEvent, so the counter skips it when it wraps.
    if (t.nextId == 0) t.nextId = 1;
    t.live[timer->id] = timer;
  }
  // The first run may come before SDL_AddTimer returns; the record is ready by then.
  void* param = reinterpret_cast<void*>(static_cast<std::uintptr_t>(timer->id));
  SDL_TimerID sdlId = plat::Sdl().AddTimer(delay, &OnSdlTimer, param);
  std::lock_guard guard(t.lock);
  if (!sdlId) {
    t.live.erase(timer->id);
    return 0;
  }
  timer->sdlId = sdlId;
  return timer->id;
}

MMRESULT timeKillEvent(UINT timerId) {
  std::shared_ptr<Timer> timer;
  {
    Timers& t = TheTimers();
    std::lock_guard guard(t.lock);
    auto it = t.live.find(timerId);
    if (it == t.live.end()) return MMSYSERR_INVALPARAM;
    timer = it->second;
    t.live.erase(it);
  }
  timer->killed = true;
  // sdlId is still 0 when the first callback kills its timer before timeSetEvent has stored it.
  // The timer stops all the same, because OnSdlTimer sees killed and returns 0.
  plat::Sdl().RemoveTimer(timer->sdlId);
  // Waits for a callback in progress, unless this is that callback killing its own timer.
  if (timer->runner.load() != std::this_thread::get_id()) {
    std::lock_guard wait(timer->running);
  }
  return TIMERR_NOERROR;
}

}  // namespace win
