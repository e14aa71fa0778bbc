// Time in the real program's window on the dynamics scenes of 511 atoms (the
// gas bonds as its atoms meet): "Time" clicked as a user clicks it, the event
// loop running as the program runs it, the main window maximised. Prints how
// long the first frame took, the frames of the first second and the frames
// per second of the two after it, with the ticks done meanwhile.
// Runs on the Qt platform of the environment: offscreen under scripts/bench;
// for the real figures an X server of the size to measure, e.g.
//   xvfb-run -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb
//     taskset -c 2,3 build/release/bench/dynamics_window_bench   (one command line)
// (with a window manager running, the window is maximised as on a desktop).
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/app/dynamics_scenes.h"
#include "app/shell.h"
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
  using wkalv::test::SceneKind;
  for (const SceneKind kind : {SceneKind::kGas, SceneKind::kRockSalt, SceneKind::kCarbons}) {
    const fs::path dir =
        fs::temp_directory_path() / ("wkalv-time-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string why;
    {
      auto program = wkalv::Program::Start({dir, std::nullopt}, &why);
      if (!program) {
        std::fprintf(stderr, "the program did not start: %s\n", why.c_str());
        return 1;
      }
      wkalv::Workbench& wb = program->workbench();
      wb.post_quit = [](int) {};
      RunFor(300);
      wkalv::test::LoadScene(wb, kind);
      // Time off again: the box is clicked below as a user clicks it.
      program->ui().Panel().SetCheck(wkalv::kTime, 0);
      program->ui().RepaintView();
      RunFor(300);
      PaintCounter counter;
      QElapsedTimer clock;
      counter.clock = &clock;
      program->display().client()->installEventFilter(&counter);
      auto* box =
          program->control().client()->findChild<QAbstractButton*>(QString::number(wkalv::kTime));
      if (!box) {
        std::fprintf(stderr, "no Time box\n");
        return 1;
      }
      const int passes_before = program->idle().passes();
      clock.start();
      box->click();
      RunFor(1000);
      const int first_second = counter.paints;
      const int passes_first = program->idle().passes() - passes_before;
      RunFor(2000);
      const int next_two = counter.paints - first_second;
      const int passes_next = program->idle().passes() - passes_before - passes_first;
      box->click();
      RunFor(50);
      const wkalv::ViewGeometry g = program->display().Geometry();
      std::printf(
          "Time in the window, %s 511, view %d x %d: first frame after %.1f ms, %d frames "
          "(%d passes) in the first second, %.0f frames/s (%.0f passes/s) in the two after, "
          "%d reaction lines\n",
          wkalv::test::SceneName(kind), g.client_width, g.client_height,
          counter.first_paint_ns * 1e-6, first_second, passes_first, next_two / 2.0,
          passes_next / 2.0, wb.data_file().log_lines());
      std::fflush(stdout);
    }
    fs::remove_all(dir);
  }
  return 0;
}
