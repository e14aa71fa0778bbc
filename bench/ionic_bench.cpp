// One dynamics tick of a block of 511 ions (rock salt, 8 on an edge less
// one), the long way (every ordered pair, the forces found twice a tick)
// against ours (each pair once, the end-of-tick forces kept for the next).
#include <benchmark/benchmark.h>

#include "../tests/simulation/bench_summary.h"
#include "../tests/simulation/plain_ionic.h"
#include "../tests/simulation/sim_fixtures.h"
#include "model/display_model.h"
#include "model/thermal.h"
#include "simulation/dynamics.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

void BuildBlock(DisplayModel& model, int count) {
  int atom = 1;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      for (int k = 0; k < 8; ++k) {
        if (atom > count) return;
        const bool chloride = (i + j + k) % 2 == 0;
        test::PutAtom(model, atom, chloride ? "Cl" : "Na", (i - 4) * 2820, (j - 4) * 2820,
                      (k - 4) * 2820, chloride ? 1810 : 1000);
        model.SetCharge(atom, chloride ? -1 : 1);
        ++atom;
      }
}

void Tick(benchmark::State& state, bool plain) {
  HeadlessUi ui;
  DisplayModel model(ui);
  BuildBlock(model, static_cast<int>(state.range(0)));
  model.SetBounds(-32000, 32000, 32000, -32000);
  model.set_temperature(300);
  RandomizeVelocities(model);
  Dynamics dynamics(model, nullptr);
  if (plain) dynamics.ionic().SetForceWalk(test::PlainIonicForces, true);
  for (auto _ : state) {
    dynamics.FreeAtomStep();
    dynamics.GroupStep();
  }
}

void PlainTick(benchmark::State& state) { Tick(state, true); }
void OurTick(benchmark::State& state) { Tick(state, false); }

BENCHMARK(PlainTick)
    ->Name("dynamics tick, ionic block/plain")
    ->Arg(511)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OurTick)
    ->Name("dynamics tick, ionic block/ours")
    ->Arg(511)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) { return wkalv::test::RunWithSummary(argc, argv, "%s %d"); }
