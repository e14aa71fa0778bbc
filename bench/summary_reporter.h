// The console report of a benchmark program that also keeps what its
// summary lines need: each run's real time per iteration, in seconds, and
// its counters, by the name the benchmark was registered under.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wkalv::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that logs stay plain text.
  SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      // The library appends the run's settings to the registered name.
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find("/iterations:"));
      name = name.substr(0, name.find("/real_time"));
      seconds[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      counters[name] = r.counters;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, double> seconds;
  std::map<std::string, benchmark::UserCounters> counters;
};

}  // namespace wkalv::bench
