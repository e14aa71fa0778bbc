// Shaded rendering of the compact 511-atom models on 1920 x 1080 and
// 1280 x 800 views, without and with shadows: the plain per-pixel loop on one
// core against the rasterising renderer on every core and on two threads.
// Prints one summary line per comparison after the benchmark table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compact_scenes.h"
#include "display/shade_plain.h"
#include "display/shade_render.h"
#include "display/shade_scene.h"
#include "display/view_painter.h"
#include "model/display_model.h"
#include "summary_reporter.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1920, 1080}, {1280, 800}};

// A model and the bounds its last paint stored, kept alive for the whole run.
struct Model {
  HeadlessUi ui;
  DisplayModel model{ui};
  // The stored bounds belong to one view size, so main makes a separate Model for each pair of
  // scene and size.
  Model(scenes::Compact which, Size size) {
    scenes::Build(which, model);
    StoreBounds(model, scenes::View(size.width, size.height));
  }
};

// The cast is needed because braces refuse a narrowing conversion from int to int16_t.
ShadeSettings Settings(int shadows) { return {25, 130, static_cast<int16_t>(shadows)}; }

// Builds the name a benchmark is registered under and, after the run, the key its time is looked
// up by, such as "NAME/1920x1080/shadows:1/plain". Both uses must pass the same form text, or the
// summary line is left out.
std::string Key(scenes::Compact which, Size size, int shadows, const char* form) {
  return std::string(scenes::Name(which)) + "/" + std::to_string(size.width) + "x" +
         std::to_string(size.height) + "/shadows:" + std::to_string(shadows) + "/" + form;
}

// threads < 0: the plain loop; 0: every core the machine reports.
void Shade(benchmark::State& state, const Model* m, Size size, int shadows, int threads) {
  const ShadeSettings s = Settings(shadows);
  // The scene and the image live outside the loop, so later passes reuse their memory. Filling the
  // scene is inside it and counts towards both renderers.
  auto scene = std::make_unique<ShadeScene>();
  Image image;
  for (auto _ : state) {
    PrepareShadeScene(m->model, s, size.width, size.height, scene.get());
    // The sign is tested before the cast to unsigned, which would turn -1 into a huge number of
    // threads.
    if (threads < 0)
      RenderShadedPlain(*scene, s, &image);
    else
      RenderShaded(*scene, s, &image, static_cast<unsigned>(threads));
    benchmark::DoNotOptimize(image.pixels.data());
  }
}

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  using namespace wkalv;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The registered lambdas keep raw pointers to these models and run only in
  // RunSpecifiedBenchmarks, so the models must live until then. Holding each by unique_ptr keeps
  // its address fixed while the vector grows.
  std::vector<std::unique_ptr<Model>> models;
  for (scenes::Compact which : scenes::kAllCompact) {
    for (Size size : kSizes) {
      models.push_back(std::make_unique<Model>(which, size));
      const Model* m = models.back().get();
      for (int shadows : {0, 1}) {
        // Captured by value, because the loop variables are gone by the time the benchmark runs.
        // The plain loop gets a single iteration; the other forms leave the number to the library.
        benchmark::RegisterBenchmark(Key(which, size, shadows, "plain").c_str(),
                                     [=](benchmark::State& st) { Shade(st, m, size, shadows, -1); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (int threads : {0, 2}) {
          const std::string form = threads == 0 ? "ours all cores" : "ours 2 threads";
          benchmark::RegisterBenchmark(
              Key(which, size, shadows, form.c_str()).c_str(),
              [=](benchmark::State& st) { Shade(st, m, size, shadows, threads); })
              ->Unit(benchmark::kMillisecond)
              ->UseRealTime();
        }
      }
    }
  }
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
  for (int shadows : {1, 0}) {
    for (scenes::Compact which : scenes::kAllCompact) {
      for (Size size : kSizes) {
        const std::string plain = Key(which, size, shadows, "plain");
        const std::string all = Key(which, size, shadows, "ours all cores");
        const std::string two = Key(which, size, shadows, "ours 2 threads");
        // A filter on the command line can leave runs out. Without this test, t[...] would insert
        // a time of 0 and the ratios would divide by it.
        if (!t.count(plain) || !t.count(all) || !t.count(two)) continue;
        // The stored times are in seconds: 2 s for plain and 0.02 s for ours print as 2.00 s, 20.0
        // ms and a ratio of 100.
        std::printf(
            "shade %s shadows, %s 511, %d x %d: plain %.2f s, ours %.1f ms (all cores), %.1f ms "
            "(2 threads), ratio %.0f (all cores), %.0f (2 threads)\n",
            shadows ? "with" : "without", scenes::Name(which), size.width, size.height, t[plain],
            t[all] * 1e3, t[two] * 1e3, t[plain] / t[all], t[plain] / t[two]);
      }
    }
  }
  benchmark::Shutdown();
  return 0;
}
