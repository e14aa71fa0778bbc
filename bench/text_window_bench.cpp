// The text window's page of a long reaction log: the rows on screen and the
// log's number of lines (which the scroll bar needs), as each paint reads
// them. Plain reads the file from its start to its end, as the window once
// did; ours reads from the remembered start of the top line. Prints
// "text window page, 1000000-line log: plain X ms, ours Y ms, ratio Z", and
// the same with a tick's lines appended before each read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "storage/text_stream.h"
#include "summary_reporter.h"
#include "workbench/info_windows.h"

namespace wkalv {
namespace {

namespace fs = std::filesystem;

constexpr int kLogLines = 1000000;
constexpr int kRows = 40;
// About what one tick of Time on the benchmarks' gas logs.
constexpr int kTickLines = 70;

// The whole-file read: every line up to the end is read to count them.
std::vector<std::string> PlainLines(const fs::path& source, int first, int rows, int* count) {
  std::vector<std::string> lines;
  TextReader in(source, false);
  if (!in.is_open()) return lines;
  std::string line;
  long n = 0;
  bool ends_on_line_end = false;
  for (bool more = true; more; ++n) {
    more = in.ReadLine(line);
    ends_on_line_end = !more && line.empty();
    if (n < first || n >= first + rows) continue;
    if (line.size() > kTextLineLimit) line.resize(kTextLineLimit);
    lines.push_back(line);
  }
  if (ends_on_line_end) --n;
  *count = static_cast<int>(std::min<long>(n, INT_MAX));
  return lines;
}

const fs::path& LogPath() {
  static const fs::path path = [] {
    const fs::path p =
        fs::temp_directory_path() / ("wkalv-text-bench-" + std::to_string(getpid()) + ".log");
    std::ofstream out(p, std::ios::binary);
    for (int k = 0; k < kLogLines; ++k) out << "Hydrogen Bond +5KJ/mol\r\n";
    return p;
  }();
  return path;
}

void Run(benchmark::State& state, bool ours, bool growing) {
  const fs::path& log = LogPath();
  int count = 0;
  if (ours) TextWindowLines(log, 0, 1, &count);  // the window has painted before
  for (auto _ : state) {
    if (growing) {
      std::ofstream out(log, std::ios::binary | std::ios::app);
      for (int k = 0; k < kTickLines; ++k) out << "Hydrogen Bond +5KJ/mol\r\n";
    }
    // The last page, as a window following the log shows it.
    const int top = std::max(0, count - 7);
    benchmark::DoNotOptimize(ours ? TextWindowLines(log, top, kRows, &count)
                                  : PlainLines(log, top, kRows, &count));
  }
}

std::string Key(bool growing, bool ours) {
  return std::string(growing ? "growing" : "still") + (ours ? "/ours" : "/plain");
}

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  using namespace wkalv;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (bool growing : {false, true})
    for (bool ours : {false, true})
      benchmark::RegisterBenchmark(Key(growing, ours).c_str(),
                                   [=](benchmark::State& st) { Run(st, ours, growing); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(ours ? 2000 : 20);
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (bool growing : {false, true}) {
    const std::string plain = Key(growing, false), ours = Key(growing, true);
    if (!reporter.seconds.count(plain) || !reporter.seconds.count(ours)) continue;
    const double p = reporter.seconds[plain] * 1e3, o = reporter.seconds[ours] * 1e3;
    std::printf("text window page, %d-line log%s: plain %.2f ms, ours %.4f ms, ratio %.0f\n",
                kLogLines, growing ? ", a tick appended before each read" : "", p, o, p / o);
  }
  std::error_code ec;
  fs::remove(LogPath(), ec);
  benchmark::Shutdown();
  return 0;
}
