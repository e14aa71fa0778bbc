// The dynamics tick (free-atom step, then group step) on compact scenes of
// the full table, through the program's own bond path: every touch goes to
// FormBond over the work file on disk, with "Time" checked. Plain is the
// literal tick with the literal FormBond (the work file read at every touch,
// the bond dialog run as if shown); ours is the program's.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/app/dynamics_scenes.h"
#include "../tests/app/plain_form_bond.h"
#include "../tests/simulation/bench_summary.h"
#include "../tests/simulation/plain_dynamics.h"
#include "ui/headless_ui.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

using test::SceneKind;

struct BenchRig {
  explicit BenchRig(SceneKind kind) {
    wb.ResetWorkFiles();
    test::LoadScene(wb, kind);
  }
  test::SceneDir dir;
  HeadlessUi ui;
  Workbench wb{ui, dir.path()};
};

void PlainTick(benchmark::State& state, SceneKind kind) {
  BenchRig rig(kind);
  const FormBondFn form_bond = [&](int a, int b, int x, int y) {
    return test::PlainFormBond(rig.wb, a, b, x, y);
  };
  for (auto _ : state) {
    test::PlainFreeAtomStep(rig.wb.model(), form_bond);
    rig.wb.dynamics().GroupStep();
  }
}

void OurTick(benchmark::State& state, SceneKind kind) {
  BenchRig rig(kind);
  // The idle pass as the program runs it, minus the painting (the in-memory
  // window system only counts repaints); one slice per tick.
  rig.wb.set_tick_slice(std::chrono::seconds(100));
  for (auto _ : state) {
    do {
      rig.wb.IdlePass();
    } while (rig.wb.tick_pending());
  }
}

// Both forms run the same ticks from the same scene, so they do the same work.
#define WKALV_SCENE_BENCH(label, kind, ticks)      \
  BENCHMARK_CAPTURE(PlainTick, plain, kind)        \
      ->Name("dynamics tick, " label "/plain/511") \
      ->Iterations(ticks)                          \
      ->Unit(benchmark::kMillisecond);             \
  BENCHMARK_CAPTURE(OurTick, ours, kind)           \
      ->Name("dynamics tick, " label "/ours/511")  \
      ->Iterations(ticks)                          \
      ->Unit(benchmark::kMillisecond)

WKALV_SCENE_BENCH("rock salt", SceneKind::kRockSalt, 20);
WKALV_SCENE_BENCH("gas", SceneKind::kGas, 20);
WKALV_SCENE_BENCH("carbons", SceneKind::kCarbons, 20);

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) { return wkalv::test::RunWithSummary(argc, argv, "%s %d"); }
