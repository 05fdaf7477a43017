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
  // The speeds, then the volume against each other path, warm and cold, for all
  // items and the small ones, with the goals.
  void PrintRatios(std::FILE* out) const;

 private:
  double Speed(const std::string& name) const;
  std::map<std::string, double> m_bytesPerSecond;  // by run name; medians win over single runs
};

}  // namespace volbench
