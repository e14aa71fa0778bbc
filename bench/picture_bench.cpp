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

#if __has_include(<spng.h>)
#include <spng.h>
// Set only where the libspng header is found; without it the comparison with libspng drops out and
// the export timings still build and run.
#define WKALV_HAVE_SPNG 1
#endif

#include "commands/picture_export.h"
#include "commands/png_encoder.h"
#include "compact_scenes.h"
#include "display/shade.h"
#include "ui/headless_ui.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

constexpr int kWidth = 3840, kHeight = 2160;
constexpr unsigned kThreads = 2;

// The lambda runs at the first call only, so the folder is made once and later calls return the
// same path. The process id in its name keeps two runs at the same time apart.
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
  // The declaration order is the order of construction: wb is given ui, and shade is given wb's
  // model and ui, so neither may move above what it takes.
  HeadlessUi ui;
  Workbench wb{ui, BenchDir()};
  ShadeDialog shade{wb.model(), ui};
  ViewGeometry screen = scenes::View(1920, 1080);
  explicit Scene(scenes::Compact which) {
    scenes::Build(which, wb.model());
    StoreBounds(wb.model(), screen);
    // The third value turns the shadows on; shade_bench.cpp builds the same settings from its
    // shadows argument.
    shade.set_settings({25, 130, 1});
    shade.threads = kThreads;
  }
  // Returns the error text, empty when the picture was saved. The file name is fixed, so later
  // passes save over the picture that the pass before left.
  std::string Export() {
    return ExportPicture(wb, shade, screen, PictureFormat::kShadedPng, kWidth, kHeight,
                         BenchDir() / "shaded.png");
  }
};

void BM_ExportShaded3840x2160(benchmark::State& state) {
  // Built before the timed loop, so making the model is not counted. The argument is the number of
  // the scene, 0 to 2 from DenseRange below.
  Scene scene(static_cast<scenes::Compact>(state.range(0)));
  for (auto _ : state) {
    const std::string error = scene.Export();
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
}
// Real time is what counts here, because the work is shared with other threads and the calling
// thread's CPU time would leave their part out.
BENCHMARK(BM_ExportShaded3840x2160)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

#ifdef WKALV_HAVE_SPNG
// The same picture through libspng with the settings that suit it: zlib's
// fastest level, the Sub filter on every row, a palette where it fits.
QByteArray EncodeWithSpng(const QImage& image) {
  const PngPixels p = PreparePngPixels(image);
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  // Without this option libspng keeps no buffer of its own, and spng_get_png_buffer below would
  // have nothing to return.
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 1);
  spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(p.width);
  ihdr.height = static_cast<uint32_t>(p.height);
  ihdr.bit_depth = 8;
  // One byte per pixel is an index into the palette; anything else is taken as three bytes of red,
  // green and blue. SPNG_FMT_PNG below promises that the raw bytes already have the form this
  // header states.
  ihdr.color_type = p.bpp == 1 ? SPNG_COLOR_TYPE_INDEXED : SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(ctx, &ihdr);
  if (p.bpp == 1) {
    spng_plte plte{};
    plte.n_entries = static_cast<uint32_t>(p.palette.size());
    for (size_t k = 0; k < p.palette.size(); ++k) {
      plte.entries[k].red = static_cast<uint8_t>(qRed(p.palette[k]));
      plte.entries[k].green = static_cast<uint8_t>(qGreen(p.palette[k]));
      plte.entries[k].blue = static_cast<uint8_t>(qBlue(p.palette[k]));
    }
    spng_set_plte(ctx, &plte);
  }
  spng_phys phys{static_cast<uint32_t>(image.dotsPerMeterX()),
                 static_cast<uint32_t>(image.dotsPerMeterY()), 1};
  spng_set_phys(ctx, &phys);
  QByteArray out;
  // SPNG_ENCODE_FINALIZE also writes the closing chunk, so the buffer holds a whole PNG file. If
  // encoding fails, out stays empty and the summary shows 0 bytes.
  if (spng_encode_image(ctx, p.raw.data(), p.raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
    size_t length = 0;
    int error = 0;
    void* png = spng_get_png_buffer(ctx, &length, &error);
    // QByteArray copies the bytes. The buffer itself belongs to the caller once libspng has
    // returned it, hence the free below, which does nothing for null.
    if (png) out = QByteArray(static_cast<const char*>(png), static_cast<qsizetype>(length));
    free(png);
  }
  spng_ctx_free(ctx);
  return out;
}
#endif

// Takes the shortest of three runs, since other work on the machine can only lengthen a run. The
// start value of 1e300 is above any real time, so the first run replaces it.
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
#ifdef WKALV_HAVE_SPNG
  // The two PNG writers on the pictures people export: the shaded picture
  // (many colours) and the disc picture with labels and bonds (a palette).
  for (scenes::Compact which : scenes::kAllCompact) {
    Scene scene(which);
    const QImage shaded =
        RenderShadedPicture(scene.wb, scene.shade, scene.screen, kWidth, kHeight, kThreads);
    const QImage discs = RenderDiscPicture(scene.wb, scene.screen, kWidth, kHeight);
    // The pairs hold pointers, so the large pictures are not copied into the list.
    for (const auto& [kind, picture] : {std::pair{"shaded", &shaded}, std::pair{"discs", &discs}}) {
      QByteArray a, b;
      const double spng = BestMs([&] { a = EncodeWithSpng(*picture); });
      const double ours = BestMs([&] { b = EncodePng(*picture, kThreads); });
      std::printf(
          "PNG of the %s picture, %s 511, %d x %d: libspng %.0f ms (%lld bytes), ours on %u "
          "threads %.0f ms (%lld bytes), ratio %.2f\n",
          kind, scenes::Name(which), kWidth, kHeight, spng, static_cast<long long>(a.size()),
          kThreads, ours, static_cast<long long>(b.size()), spng / ours);
    }
  }
#endif
  for (scenes::Compact which : scenes::kAllCompact) {
    Scene scene(which);
    const double render = BestMs([&] {
      RenderShadedPicture(scene.wb, scene.shade, scene.screen, kWidth, kHeight, kThreads);
    });
    // Export renders the picture again, so this time includes the shading. The last figure printed
    // is the difference of two best times, not a measurement: 400 ms in total with 300 ms of
    // shading gives 100 ms for PNG and save.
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
  // Must exist before the disc picture draws its labels, as Qt needs the application object for
  // fonts. It also takes Qt's own options out of argv before the benchmark library reads the rest.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  wkalv::PrintSummary();
  std::error_code ec;
  std::filesystem::remove_all(wkalv::BenchDir(), ec);
  return 0;
}
