#include "conversion/convert.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <system_error>

#include "conversion/describe.h"
#include "conversion/model_export.h"
#include "interchange/formats.h"
#include "interchange/rdkit_io.h"
#include "matter/cell_file.h"
#include "matter/cell_readout.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "storage/scratch_folder.h"
#include "storage/text_stream.h"
#include "ui/headless_ui.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

constexpr size_t kMostAtoms = kMaxAtoms - 1;

// Atoms the model has room for.
size_t Room(const DisplayModel& model, ImportMode mode) {
  const int used = mode == ImportMode::kAdd ? model.next_atom() - 1 : 0;
  return kMostAtoms - static_cast<size_t>(std::max(0, used));
}

ImportOutcome Refused(std::string message) {
  ImportOutcome out;
  out.message = std::move(message);
  return out;
}

// Records of one file side by side along x, this far apart in ångström.
constexpr double kRecordGap = 3.0;

void AppendBeside(Molecule& all, Molecule part) {
  if (!all.atoms.empty() && !part.atoms.empty()) {
    double right = -std::numeric_limits<double>::infinity();
    for (const MolAtom& a : all.atoms) right = std::max(right, a.x);
    double left = std::numeric_limits<double>::infinity();
    for (const MolAtom& a : part.atoms) left = std::min(left, a.x);
    for (MolAtom& a : part.atoms) a.x += right + kRecordGap - left;
  }
  const int base = static_cast<int>(all.atoms.size());
  for (MolAtom& a : part.atoms) all.atoms.push_back(std::move(a));
  for (MolBond b : part.bonds) all.bonds.push_back({b.a + base, b.b + base, b.order});
}

}  // namespace

size_t ImportRoom(const DisplayModel& model, ImportMode mode) { return Room(model, mode); }

PreparedImport PrepareFile(const fs::path& path, size_t room, size_t record) {
  PreparedImport p;
  const std::string name = Printable(path.filename().string());
  const std::optional<MoleculeFormat> format = FormatOfPath(path);
  if (!format || !CanImport(*format)) {
    p.refusal = Fill(Tr("Message", "%1 is not of a type Import reads."), {name});
    return p;
  }
  MoleculeRecords read = ReadMoleculeFile(path, *format, {room, record});
  if (!read.ok()) {
    p.refusal = Fill(Tr("Message", "Could not import %1."), {name}) + " " + read.error;
    return p;
  }
  for (Molecule& m : read.records) AppendBeside(p.molecule, std::move(m));
  if (read.left_out > 0) {
    // Records left out unread are counted, not sized: their hydrogens are unknown.
    p.more =
        read.left_out == 1
            ? Tr("Message", "One more molecule did not fit in the model and was left out.")
            : Fill(Tr("Message", "%1 more molecules did not fit in the model and were left out."),
                   {std::to_string(read.left_out)});
  }
  for (const std::string& why : read.unreadable)
    p.more += (p.more.empty() ? "" : " ") + Fill(Tr("Message", "Left out, %1"), {why});
  return p;
}

PreparedImport PrepareSmiles(std::string_view smiles, size_t room) {
  PreparedImport p;
  MoleculeRead read = MoleculeFromSmiles(smiles, room);
  if (!read.ok())
    p.refusal = Fill(Tr("Message", "Could not read the SMILES \"%1\"."), {Printable(smiles)}) +
                " " + read.error;
  else
    p.molecule = std::move(read.molecule);
  return p;
}

ImportOutcome ApplyImport(const PreparedImport& prepared, DisplayModel& model, DataFile& data,
                          ImportMode mode) {
  if (!prepared.refusal.empty()) return Refused(prepared.refusal);
  ImportOutcome out = ImportMolecule(prepared.molecule, model, data, mode);
  if (out.imported && !prepared.more.empty()) {
    out.message += (out.message.empty() ? "" : "\n") + prepared.more;
    out.lossy = true;
  }
  return out;
}

ImportOutcome ImportFile(const fs::path& path, DisplayModel& model, DataFile& data, ImportMode mode,
                         size_t record) {
  return ApplyImport(PrepareFile(path, Room(model, mode), record), model, data, mode);
}

ImportOutcome ImportSmiles(std::string_view smiles, DisplayModel& model, DataFile& data,
                           ImportMode mode) {
  return ApplyImport(PrepareSmiles(smiles, Room(model, mode)), model, data, mode);
}

namespace {

// Reads `in` into a model of its own, in a scratch work directory, and hands
// the model to `use`: the error is use's result, or why the file could not
// be read; the losses what of the file did not come in.
using ModelUse =
    std::function<std::string(DisplayModel&, DataFile&, const std::array<double, 3>& moved)>;

Conversion WithFileModel(const fs::path& in, size_t record, const ModelUse& use) {
  Conversion c;
  if (!TextReader(in).is_open()) {
    c.error = ReadFailureText(in);
    return c;
  }
  const std::optional<MoleculeFormat> from = FormatOfPath(in);
  // A file too large to be one of ours is refused before a byte of it is read.
  if (!from) c.error = ModelFileSizeProblem(in);
  if (!c.error.empty()) return c;
  const ScratchFolder scratch(kExportScratchPrefix);
  if (scratch.path().empty()) {
    c.error = scratch.failure();
    return c;
  }
  HeadlessUi ui;
  DisplayModel model(ui);
  DataFile data(scratch.path(), model, ui);
  // A failed write in the scratch folder is the temporary folder's fault, not the input's.
  const auto scratch_failed = [&] {
    c.error = ScratchWriteFailureText(scratch.path(), data.last_write_error());
    return c;
  };
  if (!data.ResetWorkFiles()) return scratch_failed();
  std::array<double, 3> moved{};
  if (from) {
    const ImportOutcome r = ImportFile(in, model, data, ImportMode::kReplace, record);
    if (!r.imported) {
      if (data.last_write_error() != 0) return scratch_failed();
      c.error = r.message;
      return c;
    }
    if (r.lossy) c.losses = r.message;
    moved = r.moved;
  } else if (!data.IsModelFile(in)) {
    // Neither a molecule type nor a file of ours: not read as one.
    c.error =
        Fill(Tr("Message", "%1 is neither a WKalv data file nor of a type Import reads (%2)."),
             {Printable(in.filename().string()), ImportExtensions()});
    return c;
  } else {
    if (record > 0) {
      c.error = Tr("Message",
                   "--record picks a molecule of a molecule file; a data file holds one model.");
      return c;
    }
    // Our own data file, read as Open reads it.
    if (data.LoadFromFile(in) == 0) {
      if (data.last_write_error() != 0) return scratch_failed();
      c.error = ReadFailureText(in);
      return c;
    }
    model.ClearModel();
    data.LoadWorkFile();
    if (!model.InUse(1)) {
      c.error = Fill(Tr("Message", "%1 holds no atoms."), {Printable(in.filename().string())});
      return c;
    }
  }
  c.error = use(model, data, moved);
  return c;
}

}  // namespace

Conversion ConvertFile(const fs::path& in, const fs::path& out, size_t record) {
  const std::optional<MoleculeFormat> to = FormatOfPath(out);
  if (!to || !CanExport(*to)) {
    Conversion c;
    c.error = Fill(Tr("Message", "%1: the type cannot be written (use %2)."),
                   {Printable(out.filename().string()), ExportExtensions()});
    return c;
  }
  // The written file keeps the input's frame.
  return WithFileModel(
      in, record, [&](DisplayModel& model, DataFile& data, const std::array<double, 3>& moved) {
        return ExportModel(model, data, out, *to, moved);
      });
}

FileDescription DescribeFile(const fs::path& in) {
  FileDescription d;
  d.error =
      WithFileModel(in, 0, [&](DisplayModel& model, DataFile& data, const std::array<double, 3>&) {
        // A crystal cell adds its read-out: formula unit, density,
        // space group, neighbours and lattice energy.
        const std::optional<ModelCell> cell = CellOfModel(model, data);
        const std::optional<CellReadout> readout =
            cell ? std::optional(ReadoutOfCell(*cell)) : std::nullopt;
        d.text = DescribeModel(model, readout ? &*readout : nullptr);
        return std::string();
      }).error;
  if (!d.error.empty()) d.text.clear();
  return d;
}

}  // namespace wkalv
