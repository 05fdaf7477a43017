// The game-over wait holds only for a tune that ends by itself, and never for long.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/messages.h"
#include "shell/game_over_wait.h"

namespace {

using Clock = std::chrono::steady_clock;

// A source that plays for playMs after the wait began (forever with -1).
struct FakeSource {
  static inline bool soundOn = true;
  static inline bool looping = false;
  static inline int playMs = 0;
  static inline Clock::time_point start;
  static bool SoundOn() { return soundOn; }
  static int Looping(int) { return looping; }
  static int Playing(int) {
    return playMs < 0 || Clock::now() - start < std::chrono::milliseconds(playMs);
  }
  static unsigned Wait(bool on, bool loops, int ms, unsigned limit) {
    soundOn = on;
    looping = loops;
    playMs = ms;
    start = Clock::now();
    const SourceQuery query{SoundOn, Playing, Looping};
    return WaitForSourceToEnd(3, limit, &query);
  }
};

TEST(GameOverWait, OnlyATuneThatEndsByItselfHoldsTheGame) {
  EXPECT_LT(FakeSource::Wait(true, true, -1, 2000), 50u);    // looping music: no wait
  EXPECT_LT(FakeSource::Wait(false, false, -1, 2000), 50u);  // sound off: no wait
  EXPECT_LT(FakeSource::Wait(true, false, 0, 2000), 50u);    // nothing playing
  const unsigned tune = FakeSource::Wait(true, false, 150, 2000);
  EXPECT_GE(tune, 140u);
  EXPECT_LT(tune, 1000u);
}

TEST(GameOverWait, EndsAtItsLimitAndKeepsHandlingMessages) {
  win::PostMessage(nullptr, win::WM_USER + 5, 0, 0);
  win::PostQuitMessage(7);
  const unsigned waited = FakeSource::Wait(true, false, -1, 200);
  EXPECT_GE(waited, 200u);
  EXPECT_LT(waited, 1500u);
  win::MSG msg;
  EXPECT_FALSE(win::PeekMessage(&msg, nullptr, win::WM_USER + 5, win::WM_USER + 5, win::PM_REMOVE));
  ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));  // kept
  EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
