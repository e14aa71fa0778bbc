// Importing a molecule of about three hundred atoms: from an SDF file (its
// coordinates and hydrogens given) and from a SMILES (hydrogens and 3-D
// coordinates made, then the force-field relaxation). The molecule is a
// peptide of thirty alanines, 303 atoms with its amide pi bonds. The SMILES
// import is measured against the library's own way to the same coordinates
// (ETKDGv3, then MMFF94 until it converges) in the same run, and the summary
// line gives the ratio.
// Run it on two cores: taskset -c 0,1 build/bench/bench/interchange_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "conversion/convert.h"
#include "interchange/rdkit_io.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

namespace fs = std::filesystem;

std::string Polyalanine(int residues) {
  std::string s;
  for (int k = 0; k < residues; ++k) s += "N[C@@H](C)C(=O)";
  return s + "O";
}

fs::path ScratchDirectory() {
  std::string pattern = (fs::temp_directory_path() / "wkalv-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

struct Scene {
  Scene() {
    if (!data.ResetWorkFiles()) std::abort();
    smiles = Polyalanine(30);
    const MoleculeRead read = MoleculeFromSmiles(smiles, 511);
    atoms = read.molecule.atoms.size();
    sdf = dir / "polyalanine.sdf";
    std::FILE* f = std::fopen(sdf.c_str(), "wb");
    const std::string text = MoleculeText(read.molecule, MoleculeFormat::kSdf, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ~Scene() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir = ScratchDirectory();
  HeadlessUi ui;
  DisplayModel model{ui};
  DataFile data{dir, model, ui};
  std::string smiles;
  fs::path sdf;
  size_t atoms = 0;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Report(benchmark::State& state, const ImportOutcome& r) {
  if (!r.imported) state.SkipWithError(r.message.c_str());
  state.counters["atoms"] = r.atoms;
}

void ImportFromSdf(benchmark::State& state) {
  Scene& s = TheScene();
  ImportOutcome r;
  for (auto _ : state) r = ImportFile(s.sdf, s.model, s.data, ImportMode::kReplace);
  Report(state, r);
}

void ImportFromSmiles(benchmark::State& state) {
  Scene& s = TheScene();
  ImportOutcome r;
  for (auto _ : state) r = ImportSmiles(s.smiles, s.model, s.data, ImportMode::kReplace);
  Report(state, r);
}

void ReferenceFromSmiles(benchmark::State& state) {
  Scene& s = TheScene();
  MoleculeRead r;
  for (auto _ : state) r = ReferenceMoleculeFromSmiles(s.smiles);
  if (!r.ok()) state.SkipWithError(r.error.c_str());
  state.counters["atoms"] = static_cast<double>(r.molecule.atoms.size());
}

constexpr const char* kSdf = "import 303 atoms/sdf";
constexpr const char* kOurs = "import 303 atoms/smiles with 3-D";
constexpr const char* kReference = "import 303 atoms/smiles, rdkit default";

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find("/iterations"));
      seconds[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      atoms[name] = static_cast<int>(r.counters.at("atoms"));
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
  std::map<std::string, int> atoms;
};

}  // namespace
}  // namespace wkalv

int main(int argc, char** argv) {
  using namespace wkalv;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark(kSdf, ImportFromSdf)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(10);
  benchmark::RegisterBenchmark(kReference, ReferenceFromSmiles)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  benchmark::RegisterBenchmark(kOurs, ImportFromSmiles)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
  if (t.count(kReference) && t.count(kOurs) && t[kOurs] > 0)
    std::printf("import from SMILES, peptide %d: rdkit default %.2f s, ours %.2f s, ratio %.1f\n",
                reporter.atoms[kOurs], t[kReference], t[kOurs], t[kReference] / t[kOurs]);
  benchmark::Shutdown();
  return 0;
}
