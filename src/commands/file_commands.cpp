// The File menu: open, append, import, save, export, copy to the clipboard
// and quit. Recent files and drops are in desktop_commands.cpp, pictures in
// picture_commands.cpp.

#include <cmath>

#include "commands/command_dispatcher.h"
#include "conversion/convert.h"
#include "conversion/model_export.h"
#include "interchange/formats.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "workbench/workbench.h"

namespace wkalv {

void CommandDispatcher::SetTitleFromName() {
  // The name as the user gave it, not the whole path it stands for.
  const std::string shown = name_buffer_.empty() ? std::string() : files_.ShownFileName();
  wb_.ui().SetTitle(Window::kMain, shown.empty() ? kProgramTitle : shown);
}

void CommandDispatcher::Reload() {
  wb_.model().ClearModel();
  wb_.data_file().LoadWorkFile();
  wb_.ui().RepaintView();
  wb_.ui().RepaintText();
}

namespace {

// The model's own types in the desktop's dialogs, ours first.
constexpr const char* kDesktopModelTypes[] = {
    WKALV_TR_NOOP("FileType", "WKalv_models  *.dat;*.ami"),
    WKALV_TR_NOOP("FileType", "all_files  *.*")};
// Save As's choices there are types: the full form, the short one, the
// full form without empty orbitals.
constexpr const char* kDesktopSaveTypes[] = {
    WKALV_TR_NOOP("FileType", "WKalv_model  *.dat"),
    WKALV_TR_NOOP("FileType", "WKalv_model,_Short_Format  *.dat"),
    WKALV_TR_NOOP("FileType", "WKalv_model,_without_empty_orbitals  *.dat"),
    WKALV_TR_NOOP("FileType", "Amino_acid  *.ami")};

}  // namespace

std::filesystem::path CommandDispatcher::ChooseModelOnDesktop(Window from,
                                                              std::string_view caption) {
  const auto a = desktop_.Choose(from, FileKind::kModel, caption, kDesktopModelTypes, false);
  if (!a) return {};
  const std::filesystem::path path = a->path;
  if (!Readable(path) || !HoldsModel(path)) return {};
  return path;
}

void CommandDispatcher::Open(Window from) {
  if (!files_.AskSaveChanges(from)) return;
  // A file that cannot be taken in leaves the model, its name and its
  // unsaved changes as they were.
  WorkChange change(wb_.data_file(), &wb_.document());
  DisplayModel::AtomBatch batch(wb_.model());
  if (desktop_.for_models()) {
    const std::filesystem::path path = ChooseModelOnDesktop(from, "Open");
    if (path.empty()) return;
    files_.SetCurrentFile(path, path.filename().string());
  } else if (!files_.RunOpenDialog(from)) {
    return;
  }
  OpenCurrentFile(change);
}

void CommandDispatcher::Options(Window from) {
  wb_.ui().RunModal(options_, OptionsTemplate(), from);
}

void CommandDispatcher::OpenCurrentFile(const WorkChange& change) {
  import_frame_.reset();
  DisplayModel& model = wb_.model();
  DataFile& data = wb_.data_file();
  if (!data.LoadFromFile(files_.CurrentFileName())) return;
  name_buffer_ = files_.CurrentFileName();
  model.ClearModel();
  wb_.ui().ColorPanel().ListReset(kSymbolList);
  data.LoadWorkFile();
  model.ApplyElementColors();
  data.Refresh();
  if (!change.ok()) return;
  SetTitleFromName();
  // The model is the file now: nothing is unsaved.
  files_.SetModified(false);
  RememberRecent(files_.CurrentFileName());
  Reload();
  if (fit_after_open_) Fit();
}

void CommandDispatcher::OpenAppend(Window from) {
  // The model stays its own file's: the appended file only lends its atoms.
  // Taking its name would make the next Save write the sum over it.
  const std::string own_name = files_.CurrentFileName();
  std::string appended;
  if (desktop_.for_models()) {
    appended = ChooseModelOnDesktop(from, "Open/Append").string();
    if (appended.empty()) return;
  } else {
    if (!files_.RunOpenDialog(from)) return;
    appended = files_.CurrentFileName();
  }
  wb_.document().current_file_name = own_name;
  AppendFile(appended);
}

void CommandDispatcher::AppendFile(const std::string& appended) {
  DataFile& data = wb_.data_file();
  WorkChange change(data, &wb_.document());
  DisplayModel::AtomBatch batch(wb_.model());
  const int atoms_before = wb_.model().AtomCount();
  data.AppendFile(appended);
  wb_.model().ApplyElementColors();
  data.Refresh();
  if (!change.ok()) return;
  Reload();
  // The sum is in no file yet.
  if (wb_.model().AtomCount() > atoms_before) files_.SetModified(true);
}

bool CommandDispatcher::Readable(const std::filesystem::path& path) {
  if (TextReader(path).is_open()) return true;
  wb_.ui().MessageBox(
      Window::kMain,
      Format(Tr("Message", kCannotOpenFormat).c_str(), EscapeControls(path.string()).c_str()), "",
      kMbIconExclamation);
  return false;
}

bool CommandDispatcher::HoldsModel(const std::filesystem::path& path) {
  // Too large a file is refused by its size alone, before it is read.
  if (const std::string problem = ModelFileSizeProblem(path); !problem.empty()) {
    wb_.ui().MessageBox(Window::kMain, problem, "", kMbIconExclamation);
    return false;
  }
  if (wb_.data_file().IsModelFile(path)) return true;
  wb_.ui().MessageBox(
      Window::kMain,
      Format(Tr("Message", kNotAModelFormat).c_str(), EscapeControls(path.string()).c_str()), "",
      kMbIconExclamation);
  return false;
}

bool CommandDispatcher::OpenNamed(const std::filesystem::path& path) {
  if (!Readable(path)) return false;
  if (const auto format = FormatOfPath(path); format && CanImport(*format)) return Import(path);
  if (!HoldsModel(path)) return false;
  WorkChange change(wb_.data_file(), &wb_.document());
  DisplayModel::AtomBatch batch(wb_.model());
  // The title names the file, not the whole path the command line made of it.
  files_.SetCurrentFile(path, path.filename().string());
  OpenCurrentFile(change);
  return change.ok();
}

bool CommandDispatcher::AppendNamed(const std::filesystem::path& path) {
  if (!Readable(path)) return false;
  if (const auto format = FormatOfPath(path); format && CanImport(*format)) {
    const size_t room = ImportRoom(wb_.model(), ImportMode::kAdd);
    const std::optional<PreparedImport> prepared =
        PrepareBeside(wb_.ui(), Fill(Tr("Message", "Importing %1..."), {path.filename().string()}),
                      [path, room] { return PrepareFile(path, room); });
    if (!prepared) return false;
    WorkChange change(wb_.data_file(), &wb_.document());
    return ShowImport(ApplyImport(*prepared, wb_.model(), wb_.data_file(), ImportMode::kAdd),
                      false);
  }
  if (!HoldsModel(path)) return false;
  AppendFile(path.string());
  return true;
}

bool CommandDispatcher::Import(const std::filesystem::path& path) {
  const size_t room = ImportRoom(wb_.model(), ImportMode::kReplace);
  const std::optional<PreparedImport> prepared =
      PrepareBeside(wb_.ui(), Fill(Tr("Message", "Importing %1..."), {path.filename().string()}),
                    [path, room] { return PrepareFile(path, room); });
  if (!prepared) return false;
  WorkChange change(wb_.data_file(), &wb_.document());
  DisplayModel& model = wb_.model();
  // The colour panel lists the symbols of the model it ends with.
  wb_.ui().ColorPanel().ListReset(kSymbolList);
  const ImportOutcome outcome =
      ApplyImport(*prepared, model, wb_.data_file(), ImportMode::kReplace);
  for (int i = 1; model.InUse(i); ++i) model.SetSymbol(i, std::string(model.Atom(i).symbol));
  if (outcome.imported) {
    import_frame_ = ImportFrame{outcome.moved, {}};
    for (int i = 1; model.InUse(i); ++i) import_frame_->symbols.emplace_back(model.Atom(i).symbol);
  }
  const bool imported = ShowImport(outcome, true);
  if (imported) RememberRecent(path.string());
  return imported;
}

bool CommandDispatcher::ShowImport(const ImportOutcome& outcome, bool replaced) {
  Ui& ui = wb_.ui();
  // A molecule too large for the view made the view size larger.
  const double size = wb_.model().view_size() / 1e-10;
  if (std::abs(ReadEdit(ui.Panel(), kViewSizeEdit) - size) > 1e-3 * size)
    ui.Panel().SetText(kViewSizeEdit, EditText(size));
  if (!outcome.message.empty())
    ui.MessageBox(Window::kMain, outcome.message, "", kMbIconExclamation);
  if (!outcome.imported) return false;
  if (replaced) {
    // The model is no file of ours now: Save asks for a name.
    files_.ClearFileName();
    name_buffer_.clear();
    SetTitleFromName();
  }
  files_.SetModified(true);
  ui.RepaintView();
  ui.RepaintText();
  if (fit_after_open_) Fit();
  return true;
}

void CommandDispatcher::Import(Window from) {
  if (!files_.AskSaveChanges(from)) return;
  const auto chosen =
      desktop_.Choose(from, FileKind::kMolecule, "Import", ImportTypeLines(), false);
  if (!chosen) return;
  const std::filesystem::path path = chosen->path;
  const auto format = FormatOfPath(path);
  if (!format || !CanImport(*format)) {
    wb_.ui().MessageBox(
        from, Fill(Tr("Message", "%1 is not of a type Import reads."), {path.filename().string()}),
        "", kMbIconExclamation);
    return;
  }
  Import(path);
}

std::array<double, 3> CommandDispatcher::ImportFrameShift() const {
  if (!import_frame_) return {};
  // Another model (opened, built, or brought back by Undo) has its own frame.
  const DisplayModel& model = wb_.model();
  for (size_t k = 0; k < import_frame_->symbols.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    if (!model.InUse(i) || import_frame_->symbols[k] != model.Atom(i).symbol) return {};
  }
  return import_frame_->moved;
}

void CommandDispatcher::Export(Window from) {
  Ui& ui = wb_.ui();
  if (!wb_.model().InUse(1)) {
    ui.MessageBox(from, kNothingToExportText, "", kMbIconExclamation);
    return;
  }
  // The model's own name is offered, as a molecule file.
  std::string offered = std::filesystem::path(files_.CurrentFileName()).stem().string();
  const auto chosen = desktop_.Choose(from, FileKind::kMolecule, "Export", ExportTypeLines(), true,
                                      offered.empty() ? "" : offered + ".mol");
  if (!chosen) return;
  const std::filesystem::path path = chosen->path;
  const auto format = FormatOfPath(path);
  if (!format || !CanExport(*format)) {
    ui.MessageBox(from, ExportTypeText(), "", kMbIconExclamation);
    return;
  }
  const std::string error =
      ExportModel(wb_.model(), wb_.data_file(), path, *format, ImportFrameShift());
  if (!error.empty()) {
    ui.MessageBox(from, error, kEditFileCaption, kMbOk | kMbIconHand);
    return;
  }
  ui.SetStatusText(Fill(Tr("Message", "Exported %1"), {path.string()}));
}

void CommandDispatcher::Save(Window from) {
  if (files_.CurrentFileName().empty()) {
    SaveAs(from);
    return;
  }
  DataFile& data = wb_.data_file();
  {
    // What the mouse or the dynamics moved is part of what is saved. A work
    // folder that refuses the pass still lets the work file be saved as it is.
    WorkChange change(data, &wb_.document(), WorkChange::Report::kQuiet);
    data.Refresh();
  }
  // Written whenever the model is not what the file holds, whatever the flag says.
  if (!files_.IsModified() && !data.WorkWouldBeLost(files_.CurrentFileName())) return;
  if (files_.SaveCurrent(from)) RememberRecent(files_.CurrentFileName());
}

void CommandDispatcher::SaveAs(Window from) {
  int result = 0;
  if (desktop_.for_models()) {
    const std::string own = files_.CurrentFileName();
    const std::string offered = own.empty() ? "" : std::filesystem::path(own).filename().string();
    const auto a =
        desktop_.Choose(from, FileKind::kModel, "Save As", kDesktopSaveTypes, true, offered);
    if (!a) return;
    result = files_.SaveAsChosen(from, a->path, a->type == 2, a->type == 1);
  } else {
    result = files_.RunSaveAsDialog(from);
  }
  name_buffer_ = files_.CurrentFileName();
  SetTitleFromName();
  // Only a written file takes the unsaved changes away.
  if (result == kFdOk) {
    files_.SetModified(false);
    RememberRecent(files_.CurrentFileName());
  }
}

void CommandDispatcher::ToClipboard() {
  if (!hooks.grab_view) return;
  const Image picture = hooks.grab_view();
  if (picture.width <= 0 || picture.height <= 0) return;
  wb_.ui().SetClipboardImage(picture);
}

void CommandDispatcher::Quit(Window from) {
  if (!files_.AskSaveChanges(from)) return;
  wb_.PostQuit(0);
}

}  // namespace wkalv
