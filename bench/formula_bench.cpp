// The Formula window's drawing of a peptide of nine alanines and a glycine
// (100 atoms) and of 50 alanines (503 atoms, about the most a model holds): the orbitals read from
// the work file, the flat layout, and the painting into a 1280 x 800 window. The layout runs on the
// drawing's own thread in the program; reading and painting run on the window's, after the change
// that asked for them. Prints "formula drawing, 100 atoms: X ms" and the parts.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "conversion/convert.h"
#include "formula/formula_drawing.h"
#include "formula/formula_painter.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "summary_reporter.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

namespace fs = std::filesystem;

// Function statics are set up once, in the order written, on the first call; later calls do
// nothing. QGuiApplication keeps references to argc and argv, so these must live as long as it
// does.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "formula_bench";
  static char* argv[] = {name, nullptr};
  // Qt chooses its platform plugin while the application object is being constructed, so the
  // variable has to be set before app.
  static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  (void)offscreen;
}

// Alanines, the last one a glycine: 10 n + 3 atoms, less 3 for the glycine.
std::string Peptide(int residues) {
  std::string s;
  // Adds one unit fewer than asked for; the last residue comes from the return line, which also
  // closes the chain with the acid's extra O.
  for (int k = 0; k + 1 < residues; ++k) s += "N[C@@H](C)C(=O)";
  // Only the ten-residue chain ends in glycine: 10 * 10 + 3 - 3 = 100 atoms. With 50 residues the
  // last stays an alanine: 50 * 10 + 3 = 503.
  return s + (residues == 10 ? "NCC(=O)O" : "N[C@@H](C)C(=O)O");
}

// Everything the parts need, prepared outside the timed loops. A failed step leaves its message in
// failure, which Run tests before measuring.
struct Scene {
  explicit Scene(int residues) {
    char pattern[] = "/tmp/wkalv-formula-bench-XXXXXX";
    dir = mkdtemp(pattern) ? fs::path(pattern) : fs::temp_directory_path();
    data = std::make_unique<DataFile>(dir, model, ui);
    if (!data->ResetWorkFiles()) failure = "the work files cannot be made in " + dir.string();
    const ImportOutcome out = ImportSmiles(Peptide(residues), model, *data, ImportMode::kReplace);
    if (!out.imported) failure = out.message;
    // Slots count from 1, so atoms ends as the last slot before the first free one.
    for (int i = 1; model.InUse(i); ++i) atoms = i;
    input = FormulaInputFromModel(model, *data);
    drawing = LayOutFormula(input);
  }
  ~Scene() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  HeadlessUi ui;
  DisplayModel model{ui};
  // A pointer, because the directory is only known inside the constructor body. Declared after
  // model and ui, which it is built from, so it is destroyed before them.
  std::unique_ptr<DataFile> data;
  int atoms = 0;
  std::string failure;
  FormulaInput input;
  FormulaDrawing drawing;
};

// Builds a scene on first request and keeps it until exit, so the four parts of one size share a
// single import.
Scene& TheScene(int residues) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  auto& s = scenes[residues];
  if (!s) s = std::make_unique<Scene>(residues);
  return *s;
}

void Paint(const FormulaDrawing& d, QImage& image) {
  image.fill(Qt::white);
  QPainter p(&image);
  PaintFormula(p, d, {true, true}, {}, QRectF(0, 0, image.width(), image.height()));
}

enum class Part { kWhole, kRead, kLayout, kPaint };

void Run(benchmark::State& state, int residues, Part part) {
  EnsureApplication();
  Scene& s = TheScene(residues);
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  // Allocated once, so the timings hold the painting and not the allocation.
  QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    switch (part) {
      case Part::kWhole:
        Paint(LayOutFormula(FormulaInputFromModel(s.model, *s.data)), image);
        break;
      case Part::kRead:
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(FormulaInputFromModel(s.model, *s.data));
        break;
      case Part::kLayout:
        benchmark::DoNotOptimize(LayOutFormula(s.input));
        break;
      case Part::kPaint:
        Paint(s.drawing, image);
        break;
    }
  }
  state.counters["atoms"] = s.atoms;
}

// Registration and the summary both build names here, as in "formula 10 residues/whole"; the
// summary finds its times only while the two agree.
std::string Key(int residues, const char* part) {
  return "formula " + std::to_string(residues) + " residues/" + part;
}

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  using namespace wkalv;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::pair<const char*, Part> parts[] = {{"whole", Part::kWhole},
                                                {"read", Part::kRead},
                                                {"layout", Part::kLayout},
                                                {"paint", Part::kPaint}};
  // Registers eight benchmarks, two sizes by four parts. The lambda copies residues and part,
  // since it runs after these loops have ended.
  for (int residues : {10, 50})
    for (const auto& [name, part] : parts)
      benchmark::RegisterBenchmark(
          Key(residues, name).c_str(),
          [residues, part = part](benchmark::State& st) { Run(st, residues, part); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, double> t;  // ms
  for (const auto& [name, seconds] : reporter.seconds) t[name] = seconds * 1e3;
  for (int residues : {10, 50}) {
    const std::string whole = Key(residues, "whole");
    // A benchmark filter can leave the whole run out; that size then gets no summary line.
    if (!t.count(whole)) continue;
    const int atoms = static_cast<int>(reporter.counters[whole]["atoms"]);
    std::printf(
        "formula drawing, %d atoms: %.1f ms (layout %.1f ms on its own thread; reading %.1f ms "
        "and painting %.1f ms on the window's, after the change)\n",
        atoms, t[whole], t[Key(residues, "layout")], t[Key(residues, "read")],
        t[Key(residues, "paint")]);
  }
  benchmark::Shutdown();
  return 0;
}
