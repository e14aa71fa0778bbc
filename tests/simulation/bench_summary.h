// A benchmark main that, after the usual report, prints one line per
// comparison of a plain and a fast form:
//   minimise step, 511 atoms: plain 14.2 ms, ours 0.09 ms, ratio 158
// Benchmarks are named "<what>/plain/<atoms>" and "<what>/ours/<atoms>"; a
// program may give its own form of the head ("%s %d" prints "<what> <atoms>").
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace wkalv::test {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  explicit SummaryReporter(const char* head = "%s, %d atoms") : head_(head) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const size_t a = name.find('/');
      const size_t b = name.find('/', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      const double ms =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      auto& entry = times_[{name.substr(0, a), std::stoi(name.substr(b + 1))}];
      (name.compare(a + 1, b - a - 1, "plain") == 0 ? entry.first : entry.second) = ms;
    }
  }

  void PrintSummary() const {
    for (const auto& [key, t] : times_) {
      if (t.first <= 0 || t.second <= 0) continue;
      std::printf(head_, key.first.c_str(), key.second);
      std::printf(": plain %.3g ms, ours %.3g ms, ratio %.0f\n", t.first, t.second,
                  t.first / t.second);
    }
  }

 private:
  const char* head_;
  std::map<std::pair<std::string, int>, std::pair<double, double>> times_;
};

inline int RunWithSummary(int argc, char** argv, const char* head = "%s, %d atoms") {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter(head);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}

}  // namespace wkalv::test
