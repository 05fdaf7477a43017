// bench_startup: starts a program that links the release engine and does nothing,
// and waits for its end; prints the median time of a start against the goal of 0.1 s.
//
//   bench_startup [--smoke] [Google Benchmark flags]
//
// The program runs on a private registry and temporary folder in the build tree.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_files.h"
#include "smoke_flag.h"

extern char** environ;

namespace {

constexpr double kGoalSeconds = 0.1;
std::vector<double> g_seconds;  // every timed start

// Starts the program and waits for it; false when it could not start or failed.
bool StartAndWait(double& seconds) {
  char program[] = EMPTY_PROGRAM;
  char* argv[] = {program, nullptr};
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartEmptyProgram(benchmark::State& state) {
  for (auto _ : state) {
    double seconds = 0;
    if (!StartAndWait(seconds)) {
      state.SkipWithError("the empty program did not start and end cleanly");
      break;
    }
    g_seconds.push_back(seconds);
  }
}
BENCHMARK(BM_StartEmptyProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchflags::KeepEngineFilesInBuildTree("startup");
  if (benchflags::TakeSmokeFlag(argc, argv)) {
    double seconds = 0;
    const bool ok = StartAndWait(seconds);
    std::printf("smoke: the empty program %s in %.1f ms\n", ok ? "started and ended" : "FAILED", seconds * 1000.0);
    return ok ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_seconds.empty()) return 1;
  std::sort(g_seconds.begin(), g_seconds.end());
  const double median = g_seconds[g_seconds.size() / 2];
  std::printf("\nstart of an empty program linked to the release engine: median %.1f ms over %zu starts "
              "(goal < %.0f ms: %s)\n",
              median * 1000.0, g_seconds.size(), kGoalSeconds * 1000.0, median < kGoalSeconds ? "met" : "NOT met");
  return 0;
}
