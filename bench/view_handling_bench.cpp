// Handling a full model directly: one step of a drag turn (511 atoms turned
// as a rotate button turns them, then painted at a desktop window size), and
// what keeping an undo state costs next to the rewrite of the work file that
// makes it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/command_dispatcher.h"
#include "persistence/terms.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"
#include "ui/panel_templates.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "view_handling_bench";
  static char* argv[] = {name, nullptr};
  static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  (void)offscreen;
}

// A workbench in a directory of its own with 511 atoms in its work file:
// chains of 16 bonded atoms over the view, as a large molecule lies.
struct Bench {
  fs::path dir;
  HeadlessUi ui;
  Workbench* wb = nullptr;
  Commands* commands = nullptr;
  uint32_t seed = 12345;

  int Next(int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  }

  Bench() {
    dir = fs::temp_directory_path() / ("wkalv_view_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    wb = new Workbench(ui, dir);
    commands = new Commands(*wb);
    wb->ResetWorkFiles();
    InitPanelStates(ui.Panel(), ui.ColorPanel());
    DisplayModel& model = wb->model();
    std::string text;
    int x = 0, y = 0, z = 0;
    for (int i = 1; i < kMaxAtoms; ++i) {
      if (i % 16 == 1) {
        x = Next(16000) - 8000;
        y = Next(10000) - 5000;
        z = Next(12000) - 6000;
      } else {
        x += Next(1201) - 600;
        y += Next(1201) - 600;
        z += Next(1201) - 600;
      }
      model.AddAtom(i, {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z),
                        370, 370, 370, 1, 1, 1, static_cast<int16_t>(Next(32768)), 0});
      model.SetSymbol(i, "C");
      const int partner = i % 16 == 0 ? 0 : i + 1;
      text += wb->data_file().FormatLocation(i, LocationKind::kLong) + "\n";
      text += OrbitalTerm(i, "C", "2sp3'", 1, partner ? "\xE5" : "no", partner) + "\n";
      if (i % 16 != 1) text += OrbitalTerm(i, "C", "2sp3`", 1, "\xE5", i - 1) + "\n";
    }
    if (!wb->data_file().AppendToWorkFile(text)) std::abort();
    model.ClearModel();
    wb->data_file().LoadWorkFile();
    wb->data_file().history().Reset();
  }
  ~Bench() {
    delete commands;
    delete wb;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// One step of a drag turn: what a drag of 8 pixels does, painted into a
// 1280 x 800 view with labels and bond lines.
void BM_DragTurnStep511Atoms(benchmark::State& state) {
  EnsureApplication();
  Bench b;
  b.ui.Panel().SetCheck(kLabel, 1);
  b.ui.Panel().SetCheck(kBonds, 1);
  ViewGeometry view;
  view.client_width = 1280;
  view.client_height = 800;
  QImage image(view.client_width, view.client_height, QImage::Format_RGB32);
  for (auto _ : state) {
    b.commands->dispatcher().Turn(kRotateRight, 1);
    QPainter p(&image);
    b.wb->PaintView(p, view);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragTurnStep511Atoms)->Unit(benchmark::kMillisecond)->UseRealTime();

// One notch of the wheel: the new view size read from the work file, the
// picture moved to keep the pointer's point, and the paint.
void BM_WheelNotch511Atoms(benchmark::State& state) {
  EnsureApplication();
  Bench b;
  b.ui.Panel().SetCheck(kLabel, 1);
  ViewGeometry view;
  view.client_width = 1280;
  view.client_height = 800;
  CommandHooks& hooks = b.commands->dispatcher().hooks;
  hooks.view_geometry = [&view] { return view; };
  hooks.place_view = [&view](const ViewGeometry& g) { view = g; };
  QImage image(view.client_width, view.client_height, QImage::Format_RGB32);
  bool nearer = false;
  for (auto _ : state) {
    b.commands->dispatcher().ZoomAt((nearer = !nearer) ? 1 : -1, 400, 300);
    QPainter p(&image);
    b.wb->PaintView(p, view);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_WheelNotch511Atoms)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refresh that every model change makes: the work file rewritten from the
// atom table, with the undo state it replaced kept.
void BM_RefreshPassKeepingTheState(benchmark::State& state) {
  Bench b;
  int16_t x = 0;
  for (auto _ : state) {
    b.wb->model().Atom(1).pos_x = ++x;  // every state differs from the last
    b.wb->data_file().Refresh();
  }
}
BENCHMARK(BM_RefreshPassKeepingTheState)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeping one state alone: the copy of a 511-atom work file into the history,
// in the steady state where the oldest of 100 goes for each new one.
void BM_KeepOneState(benchmark::State& state) {
  Bench b;
  const fs::path work = b.wb->data_file().CurrentWorkPath();
  const fs::path other = b.dir / "variant.tmp";
  // Two states of different length, so that neither is taken for the other.
  WriteBytes(other, ReadBytes(work) + "kalveron(a(1,\"C\",o(\"2s\",0,\"no\",0)))\r\n");
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    if (!b.wb->data_file().history().Keep(flip ? work : other, flip ? other : work, ""))
      state.SkipWithError("the history could not be written");
  }
}
BENCHMARK(BM_KeepOneState)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace wkalv
