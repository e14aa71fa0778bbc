/*
 * Brings molecules from files or SMILES into a display model, and converts or describes a file
 * with no window. Both import functions read first, limited to the atoms that still fit, and touch
 * the model only through ImportMolecule. Converting and describing share WithFileModel, which
 * loads the file into a short-lived model and hands it to a callback. There an empty string means
 * success and any other is the message to show.
 */
#include "interchange/convert.h"

#include <stdlib.h>

#include <functional>
#include <system_error>

#include "interchange/describe.h"
#include "interchange/model_export.h"
#include "interchange/rdkit_io.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/text_stream.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

// One below kMaxAtoms because atom numbers start at 1.
constexpr size_t kMostAtoms = kMaxAtoms - 1;

// Atoms the model has room for.
size_t Room(const DisplayModel& model, ImportMode mode) {
  // Adding to a model whose next atom is 13 leaves room for kMostAtoms - 12. Replacing counts from
  // empty.
  const int used = mode == ImportMode::kAdd ? model.next_atom() - 1 : 0;
  // The max keeps a negative count from wrapping to a huge size_t.
  return kMostAtoms - static_cast<size_t>(std::max(0, used));
}

ImportOutcome Refused(std::string message) {
  ImportOutcome out;
  out.message = std::move(message);
  return out;
}

// A directory removed with everything in it when the conversion ends.
class ScratchDirectory {
 public:
  // mkdtemp fills in the X's in place and creates the directory. If either step fails, path_ stays
  // empty, which the caller must check.
  ScratchDirectory() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "wkalv-export-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error_code form keeps a failed removal from throwing out of the destructor.
  ~ScratchDirectory() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would remove the directory while the other object still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

ImportOutcome ImportFile(const fs::path& path, DisplayModel& model, DataFile& data,
                         ImportMode mode) {
  const std::optional<MoleculeFormat> format = FormatOfPath(path);
  if (!format || !CanImport(*format))
    return Refused(path.filename().string() + " is not of a type Import reads.");
  MoleculeRead read = ReadMoleculeFile(path, *format, Room(model, mode));
  if (!read.ok())
    return Refused("Could not import " + path.filename().string() + ". " + read.error);
  return ImportMolecule(read.molecule, model, data, mode);
}

ImportOutcome ImportSmiles(std::string_view smiles, DisplayModel& model, DataFile& data,
                           ImportMode mode) {
  MoleculeRead read = MoleculeFromSmiles(smiles, Room(model, mode));
  if (!read.ok())
    return Refused("Could not read the SMILES \"" + std::string(smiles) + "\". " + read.error);
  return ImportMolecule(read.molecule, model, data, mode);
}

namespace {

// Reads `in` into a model of its own, in a scratch work directory, and hands
// the model to `use`. Empty or use's result on success, else why not.
std::string WithFileModel(const fs::path& in,
                          const std::function<std::string(DisplayModel&, DataFile&)>& use) {
  // Tested first so that a file that cannot be opened is reported before a scratch directory is
  // made.
  if (!TextReader(in).is_open()) return "Cannot open " + in.string() + ".";
  // Declared before the model and the data file so that it is destroyed after them, when they no
  // longer need the directory.
  ScratchDirectory scratch;
  if (scratch.path().empty()) return "No temporary directory for the work files could be made.";
  HeadlessUi ui;
  DisplayModel model(ui);
  DataFile data(scratch.path(), model, ui);
  data.ResetWorkFiles();
  const std::optional<MoleculeFormat> from = FormatOfPath(in);
  if (from) {
    const ImportOutcome r = ImportFile(in, model, data, ImportMode::kReplace);
    if (!r.imported) return r.message;
  } else {
    // Our own data file, read as Open reads it.
    if (data.LoadFromFile(in) == 0) return "Cannot read " + in.string() + ".";
    model.ClearModel();
    data.LoadWorkFile();
    // Atom 1 stands for the whole model: if it is not in use, the file counts as empty.
    if (!model.InUse(1)) return in.filename().string() + " holds no atoms.";
  }
  // Model and work files are gone after the return, so `use` must copy out what it wants to keep.
  return use(model, data);
}

}  // namespace

std::string ConvertFile(const fs::path& in, const fs::path& out) {
  // The output type is settled before the input is read, so a bad name costs no work.
  const std::optional<MoleculeFormat> to = FormatOfPath(out);
  if (!to)
    return out.filename().string() +
           ": the type cannot be written (use .mol .sdf .xyz .pdb .cml .smi).";
  return WithFileModel(
      in, [&](DisplayModel& model, DataFile& data) { return ExportModel(model, data, out, *to); });
}

FileDescription DescribeFile(const fs::path& in) {
  FileDescription d;
  // The callback returns an empty string, so an error here can only come from loading the file.
  // The text leaves through the captured `d`.
  d.error = WithFileModel(in, [&](DisplayModel& model, DataFile&) {
    d.text = DescribeModel(model);
    return std::string();
  });
  if (!d.error.empty()) d.text.clear();
  return d;
}

}  // namespace wkalv
