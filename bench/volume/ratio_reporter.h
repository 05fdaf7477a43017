// The console report of Google Benchmark, keeping each run's bytes per second so
// that the ratios of the volume to the other paths can be printed after the runs.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace volbench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override;
  // Volume against disk, PhysicsFS and inflate, with the goal of each.
  void PrintRatios(std::FILE* out) const;

 private:
  std::map<std::string, double> m_bytesPerSecond;  // by run name; medians win over single runs
};

}  // namespace volbench
