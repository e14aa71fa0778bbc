// One minimisation step, the long way (every trial a full evaluation over all
// ordered pairs) against ours (the moved atom's terms only), from the same
// warmed-up state of the same molecule.
#include <benchmark/benchmark.h>

#include "../tests/simulation/bench_summary.h"
#include "../tests/simulation/plain_minimiser.h"
#include "../tests/simulation/sim_fixtures.h"
#include "model/display_model.h"
#include "simulation/minimiser.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

struct Molecule {
  explicit Molecule(int atoms) {
    test::BuildMolecule(model, {.atoms = atoms, .seed = 42, .awkward = false});
    minimiser.ResetMinimiser();
    // Past the first easy successes of a fresh reset, into the steady search.
    for (int k = 0; k < 4 * atoms; ++k) minimiser.MinimiseStep();
  }
  HeadlessUi ui;
  DisplayModel model{ui};
  Minimiser minimiser{model};
};

void PlainStep(benchmark::State& state) {
  Molecule m(static_cast<int>(state.range(0)));
  test::PlainMinimiser plain(m.model, m.minimiser);
  plain.best_energy = m.minimiser.best_energy();
  plain.current_atom = m.minimiser.current_atom();
  plain.step_size = m.minimiser.step_size();
  int kept = 0;
  for (auto _ : state) kept += plain.Step();
  state.counters["kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
  state.counters["energy"] = plain.Energy();
}

void OurStep(benchmark::State& state) {
  Molecule m(static_cast<int>(state.range(0)));
  int kept = 0;
  for (auto _ : state) kept += m.minimiser.MinimiseStep();
  state.counters["kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
  state.counters["energy"] = m.minimiser.ModelEnergy();
}

// Both forms take the same number of steps from the same state, so they do
// the same work: the same trials, the same kept moves.
#define WKALV_STEP_BENCH(atoms, steps) \
  BENCHMARK(PlainStep)                 \
      ->Name("minimise step/plain")    \
      ->Arg(atoms)                     \
      ->Iterations(steps)              \
      ->Unit(benchmark::kMillisecond); \
  BENCHMARK(OurStep)                   \
      ->Name("minimise step/ours")     \
      ->Arg(atoms)                     \
      ->Iterations(steps)              \
      ->Unit(benchmark::kMillisecond)

WKALV_STEP_BENCH(64, 1000);
WKALV_STEP_BENCH(256, 100);
WKALV_STEP_BENCH(511, 30);

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) { return wkalv::test::RunWithSummary(argc, argv); }
