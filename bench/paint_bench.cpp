// Painting a full model: 511 atoms with labels and bond lines into an
// offscreen image, with the small moves of a dynamics tick between frames.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "display/view_painter.h"
#include "model/display_model.h"
#include "ui/memory_ui.h"

namespace wkalv {
namespace {

// Labels need fonts, and fonts need an application object.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "paint_bench";
  static char* argv[] = {name, nullptr};
  static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  (void)offscreen;
}

struct Scene {
  MemoryUi ui;
  DisplayModel model{ui};
  ViewGeometry view;
  uint32_t seed = 12345;

  int Next(int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  }

  Scene() {
    view.client_width = 1280;
    view.client_height = 800;
    view.dpi_x = view.dpi_y = 96;
    const char* symbols[] = {"H", "C", "O", "N", "Na", "Cl"};
    // Chains of 16 atoms, each about two radii from the one before, spread
    // over the visible area (about 16000 by 10000 units either side).
    int x = 0, y = 0, z = 0;
    for (int i = 1; i < kMaxAtoms; ++i) {
      if (i % 16 == 1) {
        x = Next(28000) - 14000;
        y = Next(16000) - 8000;
        z = Next(20000) - 10000;
      } else {
        x += Next(1201) - 600;
        y += Next(1201) - 600;
        z += Next(1201) - 600;
      }
      model.AddAtom(i, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z),
                    370, 370, 370, 1, 1, 1, static_cast<int16_t>(Next(32768)), 0);
      model.SetSymbol(i, symbols[i % 6]);
    }
    // Bonds along each chain, of every order, recorded on both atoms as the loader does.
    for (int i = 1; i + 1 < kMaxAtoms; ++i) {
      if (i % 16 == 0) continue;
      for (int order = 0; order <= i % 3; ++order) {
        model.AddBondPartner(i, i + 1);
        model.AddBondPartner(i + 1, i);
      }
    }
  }

  // The small moves of one dynamics tick.
  void Tick() {
    for (int i = 1; i < kMaxAtoms; ++i) {
      AtomRecord& a = model.Atom(i);
      a.pos_z = static_cast<int16_t>(a.pos_z + Next(61) - 30);
      a.pos_x = static_cast<int16_t>(a.pos_x + Next(61) - 30);
    }
  }
};

void Paint(benchmark::State& state, PaintOptions options) {
  EnsureApplication();
  Scene scene;
  ViewPainter painter;
  QImage image(scene.view.client_width, scene.view.client_height, QImage::Format_RGB32);
  for (auto _ : state) {
    scene.Tick();
    QPainter p(&image);
    painter.Paint(p, scene.model, scene.view, options, nullptr);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Paint511AtomsWithLabelsAndBonds(benchmark::State& state) {
  Paint(state, {.labels = true, .bonds = true});
}
BENCHMARK(BM_Paint511AtomsWithLabelsAndBonds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts on their own, to see where a frame's time goes.
void BM_Paint511AtomsDiscsOnly(benchmark::State& state) { Paint(state, {}); }
BENCHMARK(BM_Paint511AtomsDiscsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Paint511AtomsWithLabels(benchmark::State& state) { Paint(state, {.labels = true}); }
BENCHMARK(BM_Paint511AtomsWithLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Paint511AtomsWithBonds(benchmark::State& state) { Paint(state, {.bonds = true}); }
BENCHMARK(BM_Paint511AtomsWithBonds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wkalv
