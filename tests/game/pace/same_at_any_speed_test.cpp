// The game decides the same at any speed: one walk through LACA01 past its bombs to its
// bomb gull, which is struck and falls, lies stunned and climbs back to its height (where
// it settles only once its feet have fallen silent), played by keys at the harness's full
// speed and again slowed by a millisecond a tick, passes through the same states and draws
// the same frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../level_play.h"
#include "../test_frames.h"
#include "base/globals.h"
#include "base/the_game.h"
#include "creatures/gull.h"
#include "hero/kezo.h"
#include "scenario.h"
#include "vidrane/video.h"

namespace {

constexpr int kWalk = 540;     // ticks walked, to below the bomb gull
constexpr int kTicks = 1000;
constexpr int kEvery = 10;     // a state and a frame kept every this many ticks

// The keys at a tick: walking right, a jump now and then, a punch now and then; then
// standing still under the gull, and following it left at its pace while it climbs, so
// that it stays in view.
std::string KeysAt(int t) {
  if (t >= kWalk) return t >= 750 && t % 5 < 3 ? "0: left" : "0:";
  std::string keys = "0: right";
  if (t % 90 >= 40 && t % 90 < 52) keys += " jump";
  if (t % 70 == 10) keys += " punch";
  return keys;
}

struct Walk {
  std::vector<std::string> states;
  std::vector<std::uint64_t> frames;
  double gullY = 0.0;  // the struck gull's height at the end
};

std::uint64_t Hash(const std::vector<std::uint32_t>& pixels) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

std::string StateNow(const scenario::Game& game) {
  const scenario::State s = game.Read();
  std::ostringstream out;
  out << s.level << " tick " << s.ticks << " hero " << s.heroX << "," << s.heroY << " hearts " << g_lpKezo->nHearts
      << " coins " << g_lpKezo->nCoins;
  for (const scenario::Object& o : s.objects)
    out << " | " << o.kind << "#" << o.levelId << " " << o.x << "," << o.y << " p" << o.priority;
  return out.str();
}

Walk Play(std::chrono::microseconds pause, const char* shot) {
  Walk run;
  scenario::Game game;
  EXPECT_TRUE(game.Start("LACA01"));
  Video::max_frame_rate = 0;
  const int gullRecord = level_play::RecordsOf("Gull").at(1);
  for (int t = 0; t < kTicks && game.Running(); ++t) {
    // The blow a thrown thing would strike: the gull's fall and climb are what is timed.
    if (t == kWalk) {
      auto* gull = dynamic_cast<CGull*>(level_play::RunningObject(gullRecord));
      EXPECT_NE(gull, nullptr);
      if (gull) gull->Hit(2.0, 5.0);
    }
    game.Play(scenario::Script(KeysAt(t)));
    // A frame now and then, as a busy display gives: the ticks between run at full speed.
    if (t % kEvery == 0) {
      run.states.push_back(StateNow(game));
      run.frames.push_back(Hash(game.Frame()));
    }
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  test_frames::SaveShown(shot);
  if (auto* gull = dynamic_cast<CGull*>(level_play::RunningObject(gullRecord))) run.gullY = gull->y;
  EXPECT_EQ(game.Close(), 0);
  return run;
}

TEST(Pace, AWalkEndsInTheSameStatesAndFramesAtFullSpeedAndSlowed) {
  const Walk fast = Play(std::chrono::microseconds(0), "pace-fast-end");
  const Walk slow = Play(std::chrono::microseconds(1000), "pace-slow-end");
  ASSERT_EQ(fast.states.size(), slow.states.size());
  for (std::size_t i = 0; i < fast.states.size(); ++i) {
    ASSERT_EQ(fast.states[i], slow.states[i]) << "tick " << i * kEvery;
    ASSERT_EQ(fast.frames[i], slow.frames[i]) << "frame of tick " << i * kEvery;
  }
  EXPECT_EQ(fast.gullY, 280.0) << "the gull is back at its height";
}

}  // namespace
