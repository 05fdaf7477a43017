/*
 * Collects one speed per benchmark name while the runs are reported, then prints two tables from
 * the collected map. Run names have the form temperature/path/set, such as "read/physfs/all", and
 * the tables rebuild those names to look speeds up, so a registered benchmark must match them
 * exactly to appear. A speed of 0 stands for "not measured" throughout. PrintRatios reads only
 * what ReportRuns has stored, so it belongs after the last run.
 */
#include "ratio_reporter.h"

namespace volbench {
namespace {

struct Path {
  const char* run;    // the middle part of the run names
  const char* label;
};
// The order here is the row order of both tables.
const Path kPaths[] = {{"volume", "volume"},       {"disk", "disk files"},   {"cfile", "qelCFile"},
                       {"physfs", "PhysicsFS"},    {"inflate", "zlib in memory"}, {"libdeflate", "libdeflate in memory"}};

// What the volume must reach against another path, side by side in one run.
struct Goal {
  const char* temperature;
  const char* other;
  const char* set;
  double ratio;
};
// A ratio below 1 lets the volume be slower: against libdeflate on small items, 80% of its speed
// is enough.
const Goal kGoals[] = {{"read", "physfs", "all", 2.5},
                       {"read", "inflate", "all", 2.0},
                       {"read", "libdeflate", "small", 0.8},
                       {"cold", "disk", "all", 2.0}};

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  ConsoleReporter::ReportRuns(reports);
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const auto found = run.counters.find("bytes_per_second");
    if (found == run.counters.end()) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Other aggregates, such as the mean or the deviation, would overwrite the speed with a
    // different statistic.
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string name = run.run_name.function_name;
    // The extra "/median" key marks that a median has arrived. Repetitions of 90, 110 and 100
    // overwrite each other in turn, then the median 100 replaces them and later single runs no
    // longer count.
    if (median || !m_bytesPerSecond.count(name + "/median")) m_bytesPerSecond[name] = found->second.value;
    if (median) m_bytesPerSecond[name + "/median"] = found->second.value;
  }
}

double RatioReporter::Speed(const std::string& name) const {
  const auto found = m_bytesPerSecond.find(name);
  return found == m_bytesPerSecond.end() ? 0.0 : found->second;
}

void RatioReporter::PrintRatios(std::FILE* out) const {
  const char* const sets[] = {"all", "small"};
  const struct {
    const char* run;
    const char* label;
  } temperatures[] = {{"read", "warm"}, {"cold", "cold"}};

  // MiB, as Google Benchmark's own column counts them.
  std::fprintf(out, "\nbytes per second (MiB/s)            all      small\n");
  for (const auto& temperature : temperatures)
    for (const Path& path : kPaths) {
      const std::string stem = std::string(temperature.run) + "/" + path.run + "/";
      // A path is left out when neither set was measured; with just one measured, the other column
      // shows 0.0.
      if (Speed(stem + "all") <= 0 && Speed(stem + "small") <= 0) continue;
      std::fprintf(out, "  %s %-22s", temperature.label, path.label);
      for (const char* set : sets) std::fprintf(out, " %9.1f", Speed(stem + set) / 1048576.0);
      std::fprintf(out, "\n");
    }

  std::fprintf(out, "ratios, volume / other                all  small\n");
  for (const auto& temperature : temperatures)
    for (const Path& path : kPaths) {
      if (std::string(path.run) == "volume") continue;
      const std::string t = temperature.run;
      if (Speed(t + "/" + path.run + "/all") <= 0 && Speed(t + "/" + path.run + "/small") <= 0) continue;
      std::fprintf(out, "  %s volume / %-22s", temperature.label, path.label);
      std::string goals;
      for (const char* set : sets) {
        const double volume = Speed(t + "/volume/" + set), other = Speed(t + "/" + path.run + "/" + set);
        // Both speeds must be positive, which also keeps the division away from zero. 500 against
        // 200 prints 2.50.
        if (volume > 0 && other > 0)
          std::fprintf(out, " %6.2f", volume / other);
        else
          std::fprintf(out, "    n/a");
        for (const Goal& goal : kGoals)
          if (t == goal.temperature && std::string(path.run) == goal.other && std::string(set) == goal.set) {
            char text[64];
            // The goal is tested on the unrounded ratio: 2.496 prints as 2.50 but does not meet
            // 2.5. An unmeasured speed also gives "NOT met".
            std::snprintf(text, sizeof text, "%sgoal %s >= %.1f: %s", goals.empty() ? "" : ", ", set, goal.ratio,
                          volume > 0 && other > 0 && volume / other >= goal.ratio ? "met" : "NOT met");
            goals += text;
          }
      }
      std::fprintf(out, "%s%s\n", goals.empty() ? "" : "  ", goals.c_str());
    }
  std::fflush(out);
}

}  // namespace volbench
