// bench_game: the optimised game, headless, on the busiest sample level: logic ticks per
// second and the time to draw one frame. Prints the ticks' ratio to real time (the game
// ticks 35 times a second); the goals are 500 times real time and a frame within 1 ms.
//
//   bench_game [--smoke] [Google Benchmark flags]
//
// It runs on a private registry and temporary folder, never the player's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "scenario.h"
#include "vidrane/video.h"

namespace {

constexpr const char* kBusiestLevel = "LA01";
constexpr double kRealTicksPerSecond = 35.0;
double g_ticksPerSecond = 0.0;
double g_frameSeconds = 0.0;

scenario::Game& TheGame() {
  static scenario::Game game;
  return game;
}

void BM_LogicTicks(benchmark::State& state) {
  for (auto _ : state) TheGame().Run(1);
  state.SetItemsProcessed(state.iterations());
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / kRealTicksPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogicTicks)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TheGame().Frame());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// Keeps the rates of the two runs for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / 1e6;  // microseconds per iteration
      if (run.benchmark_name().rfind("BM_LogicTicks", 0) == 0 && seconds > 0) g_ticksPerSecond = 1.0 / seconds;
      if (run.benchmark_name().rfind("BM_DrawFrame", 0) == 0) g_frameSeconds = seconds;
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
  bool smoke = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
  PrivateSurroundings();
  if (!TheGame().Start(kBusiestLevel)) {
    std::fprintf(stderr, "bench_game: the game did not start on %s\n", kBusiestLevel);
    return 1;
  }
  Video::max_frame_rate = 0;  // frames as fast as they are drawn
  if (smoke) {
    TheGame().Run(100);
    const auto frame = TheGame().Frame();
    const int code = TheGame().Close();
    std::printf("bench_game: 100 ticks and a frame of %zu pixels, exit code %d\n", frame.size(), code);
    return code;
  }
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  TheGame().Close();
  std::printf("\nlogic ticks: %.0f per second = %.0f times real time (goal: 500)\n", g_ticksPerSecond,
              g_ticksPerSecond / kRealTicksPerSecond);
  std::printf("one frame drawn: %.3f ms (goal: at most 1 ms)\n", g_frameSeconds * 1e3);
  return 0;
}
