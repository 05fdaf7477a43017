/*
 * Checks the multimedia timer calls against real time: periodic ticks, killing from outside and
 * from inside the callback, refused arguments and the millisecond clock. Each timer test passes
 * the address of a Probe on its own stack as user data; OnTick updates it on the timer's thread
 * while the test polls it. The timer must therefore be dead before the test returns.
 */
#include "platform/mmtimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/files.h"
#include "test_support.h"

using namespace win;
using namespace std::chrono_literals;

namespace {

// The engine's log goes to a private folder, not the user's.
struct PrivateTemp {
  testing_support::TempDir temp;
  PrivateTemp() {
    setenv("ZEMBRA_TEMP", temp.Path().c_str(), 1);
    plat::TempFolder();  // fixed now, so the last log line at exit cannot make it again
  }
} g_privateTemp;

struct Probe {
  std::atomic<int> calls{0};
  std::atomic<bool> inside{false};
  std::atomic<UINT> id{0};
  std::thread::id thread;
  std::chrono::milliseconds work{0};
  bool killSelfAt3 = false;
};

void OnTick(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* probe = reinterpret_cast<Probe*>(user);
  probe->inside = true;
  probe->id = timerId;
  probe->thread = std::this_thread::get_id();
  std::this_thread::sleep_for(probe->work);
  // Counted after the sleep, so calls covers only ticks whose work is done. The timer kills itself
  // on the third tick exactly, since the new count is compared.
  if (++probe->calls == 3 && probe->killSelfAt3) timeKillEvent(timerId);
  // Cleared last: once timeKillEvent returns, a value still true would mean that it did not wait
  // for the callback.
  probe->inside = false;
}

bool WaitForCalls(const Probe& probe, int n) {
  // Gives up after 2000 sleeps of at least 1 ms, so a timer that never fires fails the test
  // instead of hanging it.
  for (int i = 0; i < 2000 && probe.calls < n; ++i) std::this_thread::sleep_for(1ms);
  return probe.calls >= n;
}

TEST(MultimediaTimer, PeriodicCallbackRunsOnItsOwnThreadUntilKilled) {
  Probe probe;
  MMRESULT id = timeSetEvent(5, 5, &OnTick, reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(WaitForCalls(probe, 3));
  EXPECT_EQ(probe.id, id);
  EXPECT_NE(probe.thread, std::this_thread::get_id());
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  int after = probe.calls;
  // Six periods of 5 ms, long enough for a timer that survived the kill to be noticed.
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(probe.calls, after);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST(MultimediaTimer, KillWaitsForARunningCallback) {
  Probe probe;
  probe.work = 40ms;
  MMRESULT id = timeSetEvent(1, 1, &OnTick, reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  for (int i = 0; i < 2000 && !probe.inside; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(probe.inside);
  timeKillEvent(id);
  EXPECT_FALSE(probe.inside);  // the probe may now go away
}

TEST(MultimediaTimer, CallbackMayKillItsOwnTimer) {
  Probe probe;
  probe.killSelfAt3 = true;
  MMRESULT id = timeSetEvent(2, 2, &OnTick, reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
  ASSERT_TRUE(WaitForCalls(probe, 3));
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(probe.calls, 3);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST(MultimediaTimer, BadArgumentsAndClock) {
  EXPECT_EQ(timeSetEvent(0, 1, &OnTick, 0, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeSetEvent(5, 1, nullptr, 0, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
  DWORD t0 = timeGetTime();
  std::this_thread::sleep_for(20ms);
  // Unsigned subtraction gives the right difference even if the millisecond counter wraps between
  // the two readings.
  DWORD elapsed = timeGetTime() - t0;
  EXPECT_GE(elapsed, 19u);
  EXPECT_LT(elapsed, 5000u);
}

}  // namespace
