// Shaded rendering of 511 atoms filling a 1280 x 800 view, without and with
// shadows: the plain per-pixel loop on one core against the rasterising
// renderer on every core and on two threads. Prints one summary line per
// comparison after the benchmark table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "display/shade_plain.h"
#include "display/shade_render.h"
#include "display/shade_scene.h"
#include "model/display_model.h"
#include "ui/memory_ui.h"

namespace wkalv {
namespace {

constexpr int kWidth = 1280, kHeight = 800;

// The model, kept alive for the whole run.
struct Crowd {
  MemoryUi ui;
  DisplayModel model{ui};

  Crowd() {
    // 26 logical units per pixel, as on a 96 dpi screen.
    model.SetBounds(-16640, 16640, 10400, -10400);
    std::mt19937 rng(2024);
    for (int i = 1; i <= 511; ++i) {
      const auto x = static_cast<int16_t>(static_cast<int>(rng() % 31001) - 15500);
      const auto y = static_cast<int16_t>(static_cast<int>(rng() % 19001) - 9500);
      const auto z = static_cast<int16_t>(static_cast<int>(rng() % 6001) - 3000);
      const auto r = static_cast<int16_t>(250 + rng() % 400);
      const auto color = static_cast<int16_t>((rng() % 12) * 2731 & 0x7FFF);
      model.AddAtom(i, x, y, z, r, r, r, 0, 0, 0, color, 0);
    }
  }
};

Crowd& TheCrowd() {
  static Crowd crowd;
  return crowd;
}

ShadeSettings Settings(int64_t shadows) { return {25, 130, static_cast<int16_t>(shadows)}; }

void BM_ShadePlain(benchmark::State& state) {
  const ShadeSettings s = Settings(state.range(0));
  auto scene = std::make_unique<ShadeScene>();
  Image image;
  for (auto _ : state) {
    PrepareShadeScene(TheCrowd().model, s, kWidth, kHeight, scene.get());
    RenderShadedPlain(*scene, s, &image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}

void BM_ShadeOurs(benchmark::State& state) {
  const ShadeSettings s = Settings(state.range(0));
  const auto threads = static_cast<unsigned>(state.range(1));
  auto scene = std::make_unique<ShadeScene>();
  Image image;
  for (auto _ : state) {
    PrepareShadeScene(TheCrowd().model, s, kWidth, kHeight, scene.get());
    RenderShaded(*scene, s, &image, threads);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}

BENCHMARK(BM_ShadePlain)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// threads 0: every core the machine reports.
BENCHMARK(BM_ShadeOurs)
    ->ArgNames({"shadows", "threads"})
    ->ArgsProduct({{0, 1}, {0, 2, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps each run's real time per iteration, in seconds, by name.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that logs stay plain text.
  SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      seconds[r.benchmark_name()] =
          r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wkalv::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int shadows : {0, 1}) {
    const std::string plain =
        "BM_ShadePlain/shadows:" + std::to_string(shadows) + "/iterations:1/real_time";
    const std::string all =
        "BM_ShadeOurs/shadows:" + std::to_string(shadows) + "/threads:0/real_time";
    const std::string two =
        "BM_ShadeOurs/shadows:" + std::to_string(shadows) + "/threads:2/real_time";
    auto& t = reporter.seconds;
    if (!t.count(plain) || !t.count(all) || !t.count(two)) continue;
    std::printf(
        "shade %s shadows, 511 atoms, 1280 x 800: plain %.2f s, ours %.1f ms (all cores), "
        "%.1f ms (2 threads), ratio %.0f (all cores), %.0f (2 threads)\n",
        shadows ? "with" : "without", t[plain], t[all] * 1e3, t[two] * 1e3, t[plain] / t[all],
        t[plain] / t[two]);
  }
  benchmark::Shutdown();
  return 0;
}
