// The Edit and Matter menus and the panel buttons that change the model as a
// whole: undo and redo, backup and restore, a new atom, a crystal, a molecule
// from SMILES, and clearing the model.

#include "commands/command_dispatcher.h"
#include "commands/molecule_commands.h"
#include "conversion/convert.h"
#include "conversion/model_export.h"
#include "matter/cell_file.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "workbench/workbench.h"

namespace wkalv {

void CommandDispatcher::Undo() { StepHistory(wb_.data_file().Undo()); }

void CommandDispatcher::Crystal(Window from) {
  {
    WorkChange change(wb_.data_file(), &wb_.document());
    wb_.ui().RunModal(wb_.crystal(), CrystalTemplate(), from);
  }
  // A new cell has no file: the title says so, as after Clear.
  if (wb_.crystal().replaced_model()) {
    name_buffer_.clear();
    SetTitleFromName();
  }
  if (fit_after_open_ && wb_.crystal().replaced_model()) Fit();
}

void CommandDispatcher::ExportCell(Window from) {
  Ui& ui = wb_.ui();
  const std::optional<ModelCell> cell = CellOfModel(wb_.model(), wb_.data_file());
  if (!cell) {
    ui.MessageBox(from,
                  WKALV_TR_NOOP("Message",
                                "The model is not a crystal cell. Build one with "
                                "Matter > Crystal first."),
                  "", kMbIconExclamation);
    return;
  }
  static const char* const kTypes[] = {WKALV_TR_NOOP("FileType", "CIF_files  *.cif")};
  const std::filesystem::path path =
      files_.ChooseFile(from, kTypes, "Export Cell", "&Export", true);
  if (path.empty()) return;
  const std::string error = WriteFileSafely(path, CellCif(*cell, "Written by WKalv"));
  if (!error.empty()) {
    ui.MessageBox(from, error, "", kMbOk | kMbIconHand);
    return;
  }
  ui.SetStatusText(Fill(Tr("Message", "Exported %1"), {path.filename().string()}));
}

void CommandDispatcher::StepHistory(int changed) {
  if (!changed) return;
  DataFile& data = wb_.data_file();
  wb_.model().ClearModel();
  data.SwapWorkFiles();
  data.LoadWorkFile();
  // The state came back with the file it belongs to.
  name_buffer_ = files_.CurrentFileName();
  SetTitleFromName();
  wb_.ui().RepaintView();
  wb_.ui().RepaintText();
}

void CommandDispatcher::Backup() {
  WorkChange change(wb_.data_file(), &wb_.document());
  // A refused backup is reported once, when the change ends.
  if (wb_.data_file().Backup()) wb_.ui().SetStatusText(Tr("Message", kBackupKeptText));
}

void CommandDispatcher::Restore() {
  WorkChange change(wb_.data_file(), &wb_.document());
  if (wb_.data_file().Restore()) Reload();
}

void CommandDispatcher::FromSmiles(Window from) {
  if (wb_.ui().RunModal(smiles_dialog_, SmilesTemplate(), from) != 1) return;
  const std::string smiles = smiles_dialog_.smiles();
  const size_t room = ImportRoom(wb_.model(), ImportMode::kAdd);
  const std::optional<PreparedImport> prepared =
      PrepareBeside(wb_.ui(), Fill(Tr("Message", "Making 3-D coordinates for %1..."), {smiles}),
                    [smiles, room] { return PrepareSmiles(smiles, room); });
  if (!prepared) return;
  WorkChange change(wb_.data_file(), &wb_.document());
  ShowImport(ApplyImport(*prepared, wb_.model(), wb_.data_file(), ImportMode::kAdd), false);
}

void CommandDispatcher::Atom(Window from) {
  Ui& ui = wb_.ui();
  WorkChange change(wb_.data_file(), &wb_.document());
  wb_.data_file().Refresh();
  // New atoms cannot be written where the positions could not.
  if (!change.ok()) return;
  ui.RunModal(wb_.periodic_table(), PeriodicTableTemplate(), from);
  if (!change.ok()) return;
  wb_.model().ClearModel();
  wb_.data_file().LoadWorkFile();
  ui.InvalidateView();
  ui.InvalidateText();
}

void CommandDispatcher::Clear() {
  {
    WorkChange change(wb_.data_file(), &wb_.document());
    if (!wb_.data_file().ResetWorkFiles()) return;
  }
  files_.ClearFileName();
  name_buffer_.clear();
  import_frame_.reset();
  wb_.model().ClearModel();
  Ui& ui = wb_.ui();
  ui.ColorPanel().ListReset(kSymbolList);
  ui.RepaintView();
  ui.RepaintText();
  ui.SetTitle(Window::kMain, kProgramTitle);
}

}  // namespace wkalv
