// One dynamics tick (free-atom step, then group step), the long way (every
// ordered pair with its square root) against ours (a branch-free scan that
// singles out the pairs that touch or pull), on the same gas.
#include <benchmark/benchmark.h>

#include "../tests/simulation/bench_summary.h"
#include "../tests/simulation/plain_dynamics.h"
#include "../tests/simulation/sim_fixtures.h"
#include "model/display_model.h"
#include "simulation/dynamics.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

// Touching atoms are offered no bond: they take the thermal kick instead.
int16_t NoBond(int, int, int, int) { return 0; }

void PlainTick(benchmark::State& state) {
  HeadlessUi ui;
  DisplayModel model(ui);
  test::BuildGas(model, static_cast<int>(state.range(0)), 42);
  Dynamics groups(model, NoBond);
  const FormBondFn form_bond = NoBond;
  for (auto _ : state) {
    test::PlainFreeAtomStep(model, form_bond);
    groups.GroupStep();
  }
}

void OurTick(benchmark::State& state) {
  HeadlessUi ui;
  DisplayModel model(ui);
  test::BuildGas(model, static_cast<int>(state.range(0)), 42);
  Dynamics dynamics(model, NoBond);
  for (auto _ : state) {
    dynamics.FreeAtomStep();
    dynamics.GroupStep();
  }
}

// Both forms run the same ticks from the same gas, so they do the same work.
#define WKALV_TICK_BENCH(atoms, ticks) \
  BENCHMARK(PlainTick)                 \
      ->Name("dynamics tick/plain")    \
      ->Arg(atoms)                     \
      ->Iterations(ticks)              \
      ->Unit(benchmark::kMillisecond); \
  BENCHMARK(OurTick)                   \
      ->Name("dynamics tick/ours")     \
      ->Arg(atoms)                     \
      ->Iterations(ticks)              \
      ->Unit(benchmark::kMillisecond)

WKALV_TICK_BENCH(64, 4000);
WKALV_TICK_BENCH(256, 600);
WKALV_TICK_BENCH(511, 300);

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) { return wkalv::test::RunWithSummary(argc, argv); }
