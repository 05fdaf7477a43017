#include "ratio_reporter.h"

namespace volbench {

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  ConsoleReporter::ReportRuns(reports);
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const auto found = run.counters.find("bytes_per_second");
    if (found == run.counters.end()) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string name = run.run_name.function_name;
    if (median || !m_bytesPerSecond.count(name + "/median")) m_bytesPerSecond[name] = found->second.value;
    if (median) m_bytesPerSecond[name + "/median"] = found->second.value;
  }
}

void RatioReporter::PrintRatios(std::FILE* out) const {
  auto speed = [&](const char* name) {
    const auto found = m_bytesPerSecond.find(name);
    return found == m_bytesPerSecond.end() ? 0.0 : found->second;
  };
  const struct {
    const char* label;
    const char* volume;
    const char* other;
    const char* goal;
  } ratios[] = {
      {"volume / disk          ", "read/volume/all", "read/disk/all", "goal >= 1.0"},
      {"volume / PhysicsFS     ", "read/volume/all", "read/physfs/all", "goal >= 2.0"},
      {"volume / inflate       ", "read/volume/all", "read/inflate/all", "all items, stored ones copied"},
      {"volume / inflate       ", "read/volume/packed", "read/inflate/packed", "compressed items, goal >= 0.83 (1/1.2)"},
      {"volume / disk      cold", "cold/volume/all", "cold/disk/all", "from the disk"},
      {"volume / PhysicsFS cold", "cold/volume/all", "cold/physfs/all", "from the disk"},
  };
  // MiB, as Google Benchmark's own column counts them.
  std::fprintf(out, "\nbytes per second (MiB/s):\n");
  for (const char* name : {"read/volume/all", "read/disk/all", "read/physfs/all", "read/inflate/all",
                           "read/volume/packed", "read/inflate/packed", "cold/volume/all", "cold/disk/all",
                           "cold/physfs/all"})
    if (speed(name) > 0) std::fprintf(out, "  %-20s %9.1f\n", name, speed(name) / 1048576.0);
  std::fprintf(out, "ratios:\n");
  for (const auto& ratio : ratios) {
    const double volume = speed(ratio.volume), other = speed(ratio.other);
    if (volume > 0 && other > 0)
      std::fprintf(out, "  %s %6.2f   (%s)\n", ratio.label, volume / other, ratio.goal);
    else
      std::fprintf(out, "  %s    n/a   (not run)\n", ratio.label);
  }
  std::fflush(out);
}

}  // namespace volbench
