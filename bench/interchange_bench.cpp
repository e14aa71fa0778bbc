// Importing a molecule of about three hundred atoms: from an SDF file (its
// coordinates and hydrogens given) and from a SMILES (hydrogens and 3-D
// coordinates made, then the force-field relaxation). The molecule is a
// peptide of thirty alanines, 303 atoms with its amide pi bonds.
// Run it on two cores: taskset -c 0,1 build/bench/bench/interchange_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

BENCHMARK(ImportFromSdf)
    ->Name("import 303 atoms/sdf")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(ImportFromSmiles)
    ->Name("import 303 atoms/smiles with 3-D")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace wkalv
