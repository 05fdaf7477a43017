// bench_game: the optimised game, headless, on the first sample level and on the busiest
// campaign level (the most objects in its run list): logic ticks per second and the time
// to draw one frame. Prints the ticks' ratio to real time on each (the game ticks 35 times
// a second); the goals are 500 times real time and a frame within 1 ms.
//
//   bench_game [--smoke] [Google Benchmark flags]
//
// It runs on a private registry and temporary folder, never the player's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/globals.h"
#include "hero/kezo.h"
#include "scenario.h"
#include "shell/level_load.h"
#include "smoke_flag.h"
#include "vidrane/video.h"

namespace {

// The first level, and the campaign level with the most objects in its run list (28 as it
// starts).
constexpr const char* kLevels[] = {"LA01", "LA02"};
constexpr int kLevelCount = 2;
constexpr double kRealTicksPerSecond = 35.0;
double g_ticksPerSecond[kLevelCount] = {};
double g_frameSeconds[kLevelCount] = {};

// Never destroyed: main closes it on every way out of its own, and Google Benchmark's
// exit() (a flag it refuses while the game runs) would otherwise close it in the static
// teardown, after the platform's state it writes the settings into is gone.
scenario::Game& TheGame() {
  static scenario::Game& game = *new scenario::Game;
  return game;
}

// Enters the level as an exit that leads to it does.
void Enter(int level) {
  for (int n = 1; n < 100; ++n)
    if (LevelListName(n) == kLevels[level]) g_nLevel = n;
  fLevelNext = 1;
  TheGame().Run(101);  // the switch, then the level settles
}

// Enters the level unless it is played.
void Play(int level) {
  static int played = 0;
  if (played == level) return;
  Enter(level);
  played = level;
}

// Whether the level is still played (a game over would leave the ticks measuring the menu).
bool StillPlayed() { return !g_fMenuMode && g_lpKezo && !g_lpKezo->fDying && g_lpKezo->nHearts >= 0; }

// The game started afresh in the level, after a game over; false when it does not start.
bool Restart(int level) {
  TheGame().Close();
  if (!TheGame().Start(kLevels[level])) return false;
  Video::max_frame_rate = 0;
  TheGame().Run(101);
  return StillPlayed();
}

void BM_LogicTicks(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Play(level);
  for (auto _ : state) {
    // The hero left alone would starve in the end: he is kept fed.
    g_lpKezo->dFood = g_lpKezo->dFoodMax;
    TheGame().Run(1);
    if (!StillPlayed()) {
      state.PauseTiming();
      if (!Restart(level)) {
        state.SkipWithError("the game did not start again");
        break;
      }
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / kRealTicksPerSecond, benchmark::Counter::kIsRate);
}
void BM_DrawFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Play(level);
  if (!StillPlayed() && !Restart(level)) {
    state.SkipWithError("the game did not start again");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(TheGame().Frame());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogicTicks)->Unit(benchmark::kMicrosecond)->Arg(0);
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond)->Arg(0);
BENCHMARK(BM_LogicTicks)->Unit(benchmark::kMicrosecond)->Arg(1);
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond)->Arg(1);

// Keeps the rates of the two runs for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / 1e6;  // microseconds per iteration
      const std::string name = run.benchmark_name();
      const int level = name.size() > 2 && name.compare(name.size() - 2, 2, "/1") == 0 ? 1 : 0;
      if (name.rfind("BM_LogicTicks", 0) == 0 && seconds > 0) g_ticksPerSecond[level] = 1.0 / seconds;
      if (name.rfind("BM_DrawFrame", 0) == 0) g_frameSeconds[level] = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// A private place for the registry and the temporary files, and headless drivers.
void PrivateSurroundings() {
  const std::string root = (std::filesystem::temp_directory_path() / "bench_game").string();
  std::filesystem::create_directories(root + "/temp");
  setenv("ZEMBRA_REGISTRY", (root + "/registry").c_str(), 0);
  setenv("ZEMBRA_TEMP", (root + "/temp").c_str(), 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ZEMBRA_MSGBOX", "ignore,ok", 0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = benchflags::TakeSmokeFlag(argc, argv);
  // Google Benchmark's flags are read before the game starts: its --help and its refused
  // flags end the program with exit(), whose static teardown must not meet a running game.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrivateSurroundings();
  if (!TheGame().Start(kLevels[0])) {
    std::fprintf(stderr, "bench_game: the game did not start on %s\n", kLevels[0]);
    return 1;
  }
  Video::max_frame_rate = 0;  // frames as fast as they are drawn
  if (smoke) {
    TheGame().Run(100);
    Play(1);
    const auto frame = TheGame().Frame();
    const std::string level = TheGame().Read().level;
    const int code = TheGame().Close();
    std::printf("bench_game: 100 ticks, %s entered, a frame of %zu pixels, exit code %d\n", level.c_str(), frame.size(),
                code);
    if (level != kLevels[1]) return 1;
    return code;
  }
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  TheGame().Close();
  for (int level = 0; level < kLevelCount; ++level) {
    std::printf("\n%s: logic ticks: %.0f per second = %.0f times real time (goal: 500)\n", kLevels[level],
                g_ticksPerSecond[level], g_ticksPerSecond[level] / kRealTicksPerSecond);
    std::printf("%s: one frame drawn: %.3f ms (goal: at most 1 ms)\n", kLevels[level], g_frameSeconds[level] * 1e3);
  }
  return 0;
}
