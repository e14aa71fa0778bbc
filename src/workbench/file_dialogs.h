// The program's own File Open and Save As dialogs, the overwrite and
// save-changes questions, and the record of which file the model belongs to.
//
// The dialogs browse directories without ever changing the process's current
// directory (the work files live there): the directory being listed is kept
// here, and every name the user accepts is stored as a whole path.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {

class DataFile;
class DisplayModel;
struct DocumentState;

// Resources "OPEN" (2) and "SAVEAS" (3), in dialog units.
const DialogTemplate& OpenDialogTemplate();
const DialogTemplate& SaveAsDialogTemplate();

// The file types of the Open dialog, in list order; the pattern is the second word.
// Marked for translation: the list shows each line in the user's language,
// its name one word as the patterns after it are read from the line shown.
inline constexpr const char* kFileTypes[] = {WKALV_TR_NOOP("FileType", "all_files   *.*"),
                                             WKALV_TR_NOOP("FileType", "data_files  *.dat"),
                                             WKALV_TR_NOOP("FileType", "Amino_Acids   *.ami")};

inline constexpr char kEditFileCaption[] = WKALV_TR_NOOP("Message", "EditFile");
inline constexpr char kNoFileNameText[] = WKALV_TR_NOOP("Message", "No filename specified,");
inline constexpr char kWildcardsText[] = WKALV_TR_NOOP("Message", "Wildcards not allowed.");
inline constexpr char kReplaceText[] = WKALV_TR_NOOP("Message", "Replace existing file?");
inline constexpr char kSaveChangesFormat[] = WKALV_TR_NOOP("Message", "Save current changes: %s");
inline constexpr char kSaveFailedFormat[] =
    WKALV_TR_NOOP("Message", "Could not save %s. The changes are not saved.");
inline constexpr char kCannotOpenFormat[] = WKALV_TR_NOOP("Message", "Cannot open %s");
inline constexpr char kNotAModelFormat[] =
    WKALV_TR_NOOP("Message", "%s is not a model file: it holds no atoms.");
inline constexpr char kNotRegularFormat[] = WKALV_TR_NOOP("Message", "%s is not a regular file.");
inline constexpr char kWorkFileNameFormat[] = WKALV_TR_NOOP(
    "Message",
    "%s is one of WKalv's own work files, which it empties and rewrites. Choose another name.");
inline constexpr char kReplaceReadOnlyFormat[] =
    WKALV_TR_NOOP("Message", "%s is read-only. Replace it anyway?");

// Pure pieces of the dialogs' name handling.
struct PathParts {
  std::string directory;  // up to and including the last '/', or empty
  std::string file;       // the rest
};
PathParts SplitPath(std::string_view name);
bool HasWildcards(std::string_view name);
// DOS-style pattern match, ignoring case: '*' any run, '?' one character;
// "*.*" matches every name, a dot or not.
bool MatchesPattern(std::string_view pattern, std::string_view name);

class FileDialogState : public DialogObject {
 public:
  FileDialogState(DisplayModel& model, DataFile& data_file, Ui& ui, DocumentState& document);

  // --- the record ---------------------------------------------------------
  const std::string& CurrentFileName() const;
  // The current file as the user named it in the dialog that chose it
  // (with the extension that was added); the whole path where the name came
  // from elsewhere, empty without a file.
  std::string ShownFileName() const;
  // Makes `path` the current file, shown as `shown_name`.
  void SetCurrentFile(const std::filesystem::path& path, std::string shown_name);
  bool IsModified() const;
  void SetModified(bool flag);
  // Forgets the file and the unsaved changes (Clear).
  void ClearFileName();

  // --- the dialogs ----------------------------------------------------------
  // Runs File Open; true when the user accepted a name, which is then the
  // current file name. Cancel leaves everything as it was.
  bool RunOpenDialog(Window owner);
  // The Open dialog over other file types ("name  *.ext" items, the first
  // listed first), captioned `caption`, for a file other than the model's
  // own: the model's file name stays. The whole path chosen, or empty after
  // Cancel. `for_saving` takes a new name (asking before an existing file is
  // replaced, adding the chosen type's extension to a name without one)
  // instead of an existing file.
  std::filesystem::path ChooseFile(Window owner, std::span<const char* const> types,
                                   std::string_view caption, std::string_view button,
                                   bool for_saving);
  // Runs Save As, which saves by itself; returns kFdOk after a save, 0 otherwise.
  int RunSaveAsDialog(Window owner);
  // Save As to a name the desktop's dialog chose (it has asked before
  // replacing a file): kFdOk once written, 0 otherwise, as RunSaveAsDialog.
  int SaveAsChosen(Window owner, const std::filesystem::path& path, bool filled_only,
                   bool short_format);
  // 1 to go on (no changes, answer No, or saved), 0 when the user cancelled
  // or the save failed.
  int AskSaveChanges(Window owner);
  // Saves the current work file under the current file name; on failure
  // says so and keeps the unsaved-changes flag. True when saved.
  bool SaveCurrent(Window owner);

  // The Open dialog's procedure.
  int DialogProc(Controls& dlg, DialogMessage message, int id = 0, int code = 0,
                 int pos = 0) override;

  // The Save As check: an empty name and a name with wildcards fail (the
  // latter with its message), the default extension is added, an existing
  // file needs the user's consent. The whole path, or empty on failure.
  std::filesystem::path CheckSaveName(std::string_view name, Window owner);

  // The pattern of the listing and the extension added to names without one.
  const std::string& filter() const { return filter_; }
  const std::string& default_extension() const { return default_extension_; }
  // The directory a relative name is taken in.
  std::filesystem::path BaseDirectory() const;
  // A typed name as a whole, normalised path.
  std::filesystem::path Resolve(std::string_view name) const;

 private:
  class SaveAsDialog : public DialogObject {
   public:
    explicit SaveAsDialog(FileDialogState& state) : state_(state) {}
    void OnInitDialog(Controls& dlg) override;
    void OnCommand(int id, int code, Controls& dlg) override;
    void OnClose(Controls& dlg) override { dlg.EndDialog(0); }

   private:
    FileDialogState& state_;
  };

  void OpenInit(Controls& dlg);
  void OpenCommand(int id, int code, Controls& dlg);
  void OpenAccept(Controls& dlg);
  void ListFiles(Controls& dlg);
  void TakeExtension(std::string_view filter);
  std::string AddDefaultExtension(std::string_view name) const;
  // Makes `dir` (taken in the listing directory when relative) the listing
  // directory if it is one.
  void ChangeDirectory(std::string_view dir);
  // Makes `path` the current file, named `typed` by the user.
  void TakeFileName(const std::filesystem::path& path, std::string_view typed);
  // Saves the model to `path` as Save As does; true when the file was written.
  bool SaveAs(const std::filesystem::path& path, bool filled_only, bool short_format);
  // The message of a failed save: the file, then the writer's reason.
  std::string SaveFailedText(const std::filesystem::path& path) const;

  DisplayModel& model_;
  DataFile& data_file_;
  Ui& ui_;
  DocumentState& document_;
  SaveAsDialog save_as_;
  Window owner_ = Window::kMain;
  bool accepted_ = false;
  bool save_enabled_ = false;
  std::string directory_;
  std::string filter_ = "*.dat";
  std::string default_extension_ = ".dat";
  // The Open dialog's type list, and what ChooseFile wants of it.
  std::span<const char* const> types_ = kFileTypes;
  bool choosing_ = false;
  bool choosing_for_save_ = false;
  std::filesystem::path chosen_;
  // The name the user gave the file `typed_path_`.
  std::string typed_name_;
  std::string typed_path_;
  // Items of the last listing that stand for directories, with their names.
  std::map<std::string, std::string> listed_dirs_;
};

}  // namespace wkalv
