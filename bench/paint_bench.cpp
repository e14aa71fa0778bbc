// Painting the compact 511-atom models with labels and bond lines into an
// offscreen image of 1920 x 1080 and 1280 x 800, with the small moves of a
// dynamics tick between frames. Prints one summary line per model and size.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "compact_scenes.h"
#include "display/view_painter.h"
#include "model/display_model.h"
#include "summary_reporter.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

// Labels need fonts, and fonts need an application object.
void EnsureApplication() {
  // QGuiApplication keeps references to argc and argv, so both are static and live as long as the
  // application does.
  static int argc = 1;
  static char name[] = "paint_bench";
  static char* argv[] = {name, nullptr};
  // Statics are initialised in order, so the platform is chosen before the application below reads
  // it, and later calls change nothing.
  static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  (void)offscreen;
}

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1920, 1080}, {1280, 800}};

struct Scene {
  HeadlessUi ui;
  DisplayModel model{ui};
  uint32_t seed = 12345;

  explicit Scene(scenes::Compact which) { scenes::Build(which, model); }

  // The unsigned product wraps modulo 2^32. The low eight bits of such a generator repeat soonest,
  // so they are shifted out. `range` must be positive.
  int Next(int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  }

  // The small moves of one dynamics tick, back and forth about the start.
  void Tick(bool back) {
    for (int i = 1; i <= model.AtomCount(); ++i) {
      AtomRecord& a = model.Atom(i);
      const int step = back ? -1 : 1;
      // Each draw gives a shift from -30 to 30 units.
      a.pos_z = static_cast<int16_t>(a.pos_z + step * (Next(61) - 30));
      a.pos_x = static_cast<int16_t>(a.pos_x + step * (Next(61) - 30));
    }
  }
};

// Every call builds its scene afresh with the same seed, so the parts of one scene meet the same
// sequence of moves. The moves are timed along with the paint.
void Paint(benchmark::State& state, scenes::Compact which, Size size, PaintOptions options) {
  EnsureApplication();
  Scene scene(which);
  const ViewGeometry view = scenes::View(size.width, size.height);
  ViewPainter painter;
  QImage image(size.width, size.height, QImage::Format_RGB32);
  bool back = false;
  for (auto _ : state) {
    scene.Tick(back = !back);
    QPainter p(&image);
    painter.Paint(p, scene.model, view, options, nullptr);
    // Painting must be finished before the pixels are read. constBits reads them without making a
    // copy, as bits could.
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Registration and the closing summary both build names here, such as "rock salt/1920x1080/bonds",
// and the lookup works only while they agree.
std::string Key(scenes::Compact which, Size size, const char* what) {
  return std::string(scenes::Name(which)) + "/" + std::to_string(size.width) + "x" +
         std::to_string(size.height) + "/" + what;
}

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  using namespace wkalv;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  struct Part {
    const char* name;
    PaintOptions options;
  };
  // The whole paint, and its parts on their own to see where a frame's time goes.
  const Part parts[] = {{"labels and bonds", {.labels = true, .bonds = true}},
                        {"discs only", {}},
                        {"labels", {.labels = true}},
                        {"bonds", {.bonds = true}}};
  for (scenes::Compact which : scenes::kAllCompact) {
    for (Size size : kSizes) {
      for (const Part& part : parts) {
        const PaintOptions options = part.options;
        benchmark::RegisterBenchmark(Key(which, size, part.name).c_str(),
                                     [=](benchmark::State& st) { Paint(st, which, size, options); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
    }
  }
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
  for (scenes::Compact which : scenes::kAllCompact) {
    for (Size size : kSizes) {
      const std::string all = Key(which, size, "labels and bonds");
      if (!t.count(all)) continue;
      std::printf("paint with labels and bond lines, %s 511, %d x %d: %.2f ms (%.0f frames/s)\n",
                  scenes::Name(which), size.width, size.height, t[all] * 1e3, 1 / t[all]);
    }
  }
  benchmark::Shutdown();
  return 0;
}
