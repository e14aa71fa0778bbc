// The minimiser in the real program's window: a compact 511-atom model still
// relaxing, "Minimize" checked, the event loop running as the program runs
// it (the view repainted at the display's pace). Prints the minimiser steps
// per second and the repaints per second, in the normal layout and after
// Zoom View. Runs on the Qt platform of the environment (offscreen under
// scripts/bench; QT_QPA_PLATFORM=xcb with a DISPLAY for a real X server).
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell.h"
#include "compact_scenes.h"
#include "screen/windows.h"
#include "ui/ids.h"
#include "window_loop.h"
#include "workbench/workbench.h"

using wkalv::bench::PaintCounter;
using wkalv::bench::RunFor;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  wkalv::ConfigureApplication(app);
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("wkalv-window-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string why;
  auto program = wkalv::Program::Start({dir, wkalv::ScreenMetrics{1920, 1080, 22, 22}}, &why);
  if (!program) {
    std::fprintf(stderr, "the program did not start: %s\n", why.c_str());
    return 1;
  }
  wkalv::Workbench& wb = program->workbench();
  wb.post_quit = [](int) {};
  PaintCounter counter;
  program->display().client()->installEventFilter(&counter);
  auto menu = [&](int id) {
    if (auto* a = program->main_window().findChild<QAction*>(QString::number(id))) a->trigger();
  };
  RunFor(300);
  for (const bool zoomed : {false, true}) {
    if (zoomed) menu(wkalv::kCmdZoomView);
    for (const wkalv::scenes::Compact which : wkalv::scenes::kAllCompact) {
      wkalv::scenes::Build(which, wb.model());
      wb.minimiser().ResetMinimiser();
      program->ui().Panel().SetCheck(wkalv::kLabel, 1);
      program->ui().Panel().SetCheck(wkalv::kBonds, 1);
      program->ui().RepaintView();
      RunFor(100);
      const double start_energy = wb.minimiser().ModelEnergy();
      auto* box = program->control().client()->findChild<QAbstractButton*>(
          QString::number(wkalv::kMinimize));
      box->click();
      const int passes = program->idle().passes();
      const int paints = counter.paints;
      QElapsedTimer clock;
      clock.start();
      RunFor(2000);
      const double seconds = clock.nsecsElapsed() * 1e-9;
      const int steps = program->idle().passes() - passes;
      const int frames = counter.paints - paints;
      box->click();
      RunFor(50);
      const double end_energy = wb.minimiser().ModelEnergy();
      const wkalv::ViewGeometry g = program->display().Geometry();
      std::printf(
          "minimise in the window (%s), %s 511, view %d x %d: %.0f steps/s, %.0f repaints/s, "
          "energy %.6g -> %.6g\n",
          zoomed ? "Zoom View" : "normal layout", wkalv::scenes::Name(which), g.client_width,
          g.client_height, steps / seconds, frames / seconds, start_energy, end_energy);
    }
  }
  program.reset();
  fs::remove_all(dir);
  return 0;
}
