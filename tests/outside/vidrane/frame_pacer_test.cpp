// The frame cap's pacing, on a clock of the test's own whose every sleep oversleeps.
#include <gtest/gtest.h>

#include "frame_pacer.h"

namespace {

using vidrane::detail::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

Clock::time_point g_now{};
milliseconds g_oversleep{1};

Clock::time_point FakeNow() { return g_now; }
void FakeSleepUntil(Clock::time_point t) { g_now = t + g_oversleep; }

// Each wake comes a little late; the turns still keep to the cap's grid, so a hundred
// frames take a hundred periods, not a hundred periods and a hundred oversleeps.
TEST(FramePacer, OversleepingDoesNotMakeTheRateDrift) {
  g_now = Clock::time_point{} + std::chrono::hours(1);
  const Clock::time_point start = g_now;
  FramePacer pacer(&FakeNow, &FakeSleepUntil);
  for (int i = 0; i <= 100; ++i) pacer.next_frame(50);  // a frame every 20 ms
  EXPECT_EQ(g_now - start, milliseconds(100 * 20) + g_oversleep);
  EXPECT_EQ(pacer.rate(), 50);
}

// A frame that comes late is not made up for by frames back to back: the count starts afresh.
TEST(FramePacer, ALateFrameStartsTheCountAfresh) {
  g_now = Clock::time_point{} + std::chrono::hours(2);
  FramePacer pacer(&FakeNow, &FakeSleepUntil);
  pacer.next_frame(50);
  g_now += milliseconds(100);  // five turns late
  pacer.next_frame(50);
  const Clock::time_point late = g_now;
  pacer.next_frame(50);
  EXPECT_EQ(g_now - late, milliseconds(20) + g_oversleep);
}

}  // namespace
