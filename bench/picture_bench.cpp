// Export Picture at 3840 x 2160: the shaded picture with shadows of the
// compact 511-atom models, rendered on two threads, encoded as PNG and saved
// as safely as a model file. Prints one summary line per scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "commands/picture_export.h"
#include "compact_scenes.h"
#include "display/shade.h"
#include "ui/headless_ui.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

constexpr int kWidth = 3840, kHeight = 2160;
constexpr unsigned kThreads = 2;

std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path d = std::filesystem::temp_directory_path() /
                                    ("wkalv-picture-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// One model in a workbench of its own, seen in a full-HD view.
struct Scene {
  HeadlessUi ui;
  Workbench wb{ui, BenchDir()};
  ShadeDialog shade{wb.model(), ui};
  ViewGeometry screen = scenes::View(1920, 1080);
  explicit Scene(scenes::Compact which) {
    scenes::Build(which, wb.model());
    StoreBounds(wb.model(), screen);
    shade.set_settings({25, 130, 1});
    shade.threads = kThreads;
  }
  std::string Export() {
    return ExportPicture(wb, shade, screen, PictureFormat::kShadedPng, kWidth, kHeight,
                         BenchDir() / "shaded.png");
  }
};

void BM_ExportShaded3840x2160(benchmark::State& state) {
  Scene scene(static_cast<scenes::Compact>(state.range(0)));
  for (auto _ : state) {
    const std::string error = scene.Export();
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ExportShaded3840x2160)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

double BestMs(const std::function<void()>& f) {
  double best = 1e300;
  for (int k = 0; k < 3; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

void PrintSummary() {
  for (scenes::Compact which : scenes::kAllCompact) {
    Scene scene(which);
    const double render = BestMs([&] {
      RenderShadedPicture(scene.wb, scene.shade, scene.screen, kWidth, kHeight, kThreads);
    });
    const double total = BestMs([&] { scene.Export(); });
    std::printf(
        "export shaded picture with shadows, %s 511, %d x %d, %u threads: %.0f ms "
        "(shading %.0f ms, PNG and save %.0f ms)\n",
        scenes::Name(which), kWidth, kHeight, kThreads, total, render, total - render);
  }
}

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  wkalv::PrintSummary();
  std::error_code ec;
  std::filesystem::remove_all(wkalv::BenchDir(), ec);
  return 0;
}
