// Feeds one input through every molecule format of the format table that
// Import reads, as a file of that type on a temporary work folder, replacing the model and then
// added to it. Any input must end in a model of at most 511 atoms whose work file loads again to
// the same atoms, or in a refusal that leaves the model and the work files as they were; never a
// crash, a hang or a run-away memory.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "conversion/convert.h"
#include "interchange/formats.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "ui/headless_ui.h"

namespace {

namespace fs = std::filesystem;
using namespace wkalv;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "wkalv-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) abort();
    return fs::path(made);
  }();
  return dir;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "import fuzzer: %s\n", what);
  abort();
}

// The atoms in use, as the model holds them.
std::string AtomsOf(const DisplayModel& model) {
  std::string out;
  for (int i = 1; i < kMaxAtoms; ++i) {
    if (!model.InUse(i)) continue;
    const AtomRecord& a = model.Atom(i);
    out += std::to_string(i) + " " + std::string(a.symbol, strnlen(a.symbol, sizeof a.symbol)) +
           " " + std::to_string(a.pos_x) + " " + std::to_string(a.pos_y) + " " +
           std::to_string(a.pos_z) + "\n";
  }
  return out;
}

void ImportAs(const MoleculeFormatRow& type, std::string_view bytes, ImportMode mode,
              DisplayModel& model, DataFile& data) {
  const fs::path in = WorkDir() / ("input" + type.extensions.front());
  {
    std::ofstream out(in, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string atoms_before = AtomsOf(model);
  const std::string work_before = Read(data.CurrentWorkPath());
  const ImportOutcome outcome = ImportFile(in, model, data, mode);
  Check(model.AtomCount() <= kMaxAtoms - 1, "more atoms than the table holds");
  if (!outcome.imported) {
    Check(AtomsOf(model) == atoms_before, "a refused import changed the model");
    Check(Read(data.CurrentWorkPath()) == work_before, "a refused import changed the work file");
    return;
  }
  // What came in is in the work file: a reload gives the same atoms.
  const std::string atoms = AtomsOf(model);
  model.ClearModel();
  data.LoadWorkFile();
  Check(AtomsOf(model) == atoms, "the work file does not load to the imported atoms");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  // Every format the table reads, so a reader added to it is fuzzed as well.
  for (const MoleculeFormatRow& type : MoleculeFormats()) {
    if (!type.read) continue;
    HeadlessUi ui;
    DisplayModel model(ui);
    DataFile data(WorkDir(), model, ui);
    if (!data.ResetWorkFiles()) abort();
    ImportAs(type, input, ImportMode::kReplace, model, data);
    // A second time onto what the first left: the atoms are added behind.
    ImportAs(type, input, ImportMode::kAdd, model, data);
  }
  return 0;
}
