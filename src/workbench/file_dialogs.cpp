/*
 * Browses folders, checks the names typed or picked for opening and saving, and records which file
 * the model belongs to. Both dialogs work on one FileDialogState: Open runs through DialogProc,
 * OpenCommand and OpenAccept, while Save As runs through the nested SaveAsDialog, which calls back
 * into the same state. A typed name gets the default extension, is resolved against the listing
 * directory and is tested before it is accepted. Accepting in Open only records the path and loads
 * nothing here, whereas Save As writes the file itself. The file name has to be recorded before
 * SetModified(false), which hands that name to DataFile.
 */
#include "workbench/file_dialogs.h"

#include <unistd.h>

#include <system_error>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/text_compare.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

// The list item that stands for the parent directory.
constexpr char kParentItem[] = "[..]";

// The second blank-separated word of a file-type entry, or empty.
std::string SecondWord(std::string_view text) {
  // For "data_files  *.dat" the first word ends at 10, the blanks end at 12 and the second word
  // ends at 17, giving "*.dat". With a one-word entry start equals text.size(), which substr
  // accepts and answers with an empty string.
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto skip_word = [&] {
    while (i < text.size() && text[i] != ' ') ++i;
  };
  skip_blanks();
  skip_word();
  skip_blanks();
  const size_t start = i;
  skip_word();
  return std::string(text.substr(start, i - start));
}

}  // namespace

// ----------------------------------------------------------------- templates --

const DialogTemplate& OpenDialogTemplate() {
  using K = ControlKind;
  // Built on the first call and shared from then on, so ChooseFile copies it before it changes the
  // caption and the button text.
  static const DialogTemplate t = [] {
    DialogTemplate d = DialogFrame(kFileOpenTemplate, "OPEN", WKALV_TR_NOOP("Dialog", "FileOpen"),
                                   10, 10, 184, 150);
    d.controls = {
        {K::kStatic, kFdNameLabel, WKALV_TR_NOOP("Dialog", "File &Name:"), 6, 6, 60, 10, kFlagLeft},
        {K::kEdit, kFdNameEdit, "", 6, 16, 110, 12, kFlagBorder | kFlagAutoHScroll},
        {K::kStatic, kFdFilesIn, WKALV_TR_NOOP("Dialog", "&Files in"), 6, 32, 40, 10, kFlagLeft},
        {K::kStatic, kFdDirText, "", 6, 42, 172, 10, kFlagLeft},
        {K::kListBox, kFdFileList, "", 6, 54, 110, 64,
         kFlagBorder | kFlagVScroll | kFlagNotify | kFlagSorted},
        {K::kDefPushButton, kFdOk, WKALV_TR_NOOP("Dialog", "&Open"), 126, 16, 50, 14},
        {K::kPushButton, kFdCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 126, 34, 50, 14},
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "List Files of Type:"), 6, 120, 110, 10,
         kFlagLeft},
        {K::kComboBox, kFdTypeCombo, "", 6, 130, 110, 13, kFlagVScroll},
    };
    return d;
  }();
  return t;
}

const DialogTemplate& SaveAsDialogTemplate() {
  using K = ControlKind;
  // The name, directory, accept and cancel controls have the same ids as in the Open dialog. What
  // tells the two apart is the object that receives the message: FileDialogState for Open,
  // save_as_ for this one.
  static const DialogTemplate t = [] {
    DialogTemplate d =
        DialogFrame(kSaveAsTemplate, "SAVEAS", WKALV_TR_NOOP("Dialog", "Save As"), 20, 20, 180, 86);
    d.controls = {
        {K::kStatic, kFdNameLabel, WKALV_TR_NOOP("Dialog", "Save As File &Name:"), 6, 6, 110, 10,
         kFlagLeft},
        {K::kEdit, kFdNameEdit, "", 6, 18, 110, 12, kFlagBorder | kFlagAutoHScroll},
        {K::kStatic, kFdDirText, "", 6, 34, 168, 18, kFlagLeft},
        {K::kDefPushButton, kFdOk, WKALV_TR_NOOP("Dialog", "Save"), 124, 6, 50, 14},
        {K::kPushButton, kFdCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 124, 24, 50, 14},
        {K::kCheckBox, kFdExcludeEmpty, WKALV_TR_NOOP("Dialog", "exclude empty orbitals"), 6, 56,
         110, 12},
        {K::kCheckBox, kFdShortFormat, WKALV_TR_NOOP("Dialog", "Short Format"), 6, 68, 110, 12},
    };
    return d;
  }();
  return t;
}

// --------------------------------------------------------------- name pieces --

PathParts SplitPath(std::string_view name) {
  // "/a/b.dat" gives "/a/" and "b.dat"; "sub/" gives "sub/" and an empty file part. Keeping the
  // slash lets the root directory come out as "/" and not as an empty string.
  const size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(name)};
  return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // The loop below would insist on a dot, so a name such as "README" would be missing from the
  // list of all files.
  if (pattern == "*.*") return true;
  // Greedy match with one backtrack point for the last '*'.
  size_t p = 0, n = 0;
  // star is the place of the last '*' and resume the name position up to which it has matched. For
  // "*.dat" against "a.b.dat" the dot at 1 fits but 'b' does not match 'd', so the star is
  // stretched until the dot at 3, from where ".dat" matches to the end.
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // Let the last '*' take one more character and try the rest of the pattern again from there.
      // resume grows each time, so the loop ends.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so a pattern with anything but stars left over, such as "a?" against
  // "a", does not match.
  return p == pattern.size();
}

// -------------------------------------------------------------------- record --

FileDialogState::FileDialogState(DisplayModel& model, DataFile& data_file, Ui& ui,
                                 DocumentState& document)
    : model_(model), data_file_(data_file), ui_(ui), document_(document), save_as_(*this) {}

const std::string& FileDialogState::CurrentFileName() const { return document_.current_file_name; }

// typed_name_ belongs to typed_path_ alone. The comparison drops it when
// document_.current_file_name was set by other means than SetCurrentFile, and the whole path is
// shown then.
std::string FileDialogState::ShownFileName() const {
  const std::string& current = document_.current_file_name;
  if (!current.empty() && current == typed_path_) return typed_name_;
  return current;
}

// The same string goes into typed_path_ and the document, which is what ShownFileName compares to
// decide whether the typed name still applies.
void FileDialogState::SetCurrentFile(const fs::path& path, std::string shown_name) {
  typed_name_ = std::move(shown_name);
  typed_path_ = path.string();
  document_.current_file_name = typed_path_;
}

// After "water" was typed, the record holds "water.dat" and its whole path. Save As then offers
// that whole path; accepted unchanged, it is absolute and equal to typed_path_, so "water.dat"
// stays the shown name and is not replaced by the long path.
void FileDialogState::TakeFileName(const fs::path& path, std::string_view typed) {
  // Saving again under the name the dialog offered keeps the name first given.
  const bool same_file_again =
      path.string() == typed_path_ && fs::path(std::string(typed)).is_absolute();
  SetCurrentFile(path, same_file_again ? typed_name_ : AddDefaultExtension(typed));
}

bool FileDialogState::IsModified() const { return document_.modified; }
// Clearing the flag marks the current file as synced, so the file name must already be the one
// just saved or opened.
void FileDialogState::SetModified(bool flag) {
  document_.modified = flag;
  // Saved or opened: the file holds this state now, and Undo can tell which
  // states differ from it.
  if (!flag) data_file_.MarkSynced(document_.current_file_name);
}
// Sets the flag directly and not through SetModified(false), because there is no file left to mark
// as synced. typed_name_ may stay, since ShownFileName ignores it while the current name is empty.
void FileDialogState::ClearFileName() {
  document_.current_file_name.clear();
  document_.modified = false;
}

namespace {

// A directory's path without a trailing slash (the root stays "/").
fs::path DirectoryPath(fs::path p) {
  // "/a/b/" has no filename after normalising, so its parent path "/a/b" is the same directory
  // without the slash. "/" has no relative part and is left alone.
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

}  // namespace

// Until a directory has been browsed to, the work folder is the starting point. Should
// fs::absolute fail, the path is used as it was given.
fs::path FileDialogState::BaseDirectory() const {
  std::error_code ec;
  const fs::path base = directory_.empty() ? data_file_.work_dir() : fs::path(directory_);
  const fs::path whole = fs::absolute(base, ec);
  return DirectoryPath(ec ? base : whole);
}

// The normalising works on the text alone, so the file need not exist yet, which Save As depends
// on. With "/a/b" as the base, "../c.dat" becomes "/a/c.dat".
fs::path FileDialogState::Resolve(std::string_view name) const {
  fs::path p{std::string(name)};
  if (p.is_relative()) p = BaseDirectory() / p;
  return p.lexically_normal();
}

// A name that is no directory, or that cannot be examined, leaves the listing directory unchanged
// without a message. A relative name is taken from the directory listed so far, so successive
// calls walk through the tree.
void FileDialogState::ChangeDirectory(std::string_view dir) {
  const fs::path p = Resolve(dir);
  std::error_code ec;
  if (fs::is_directory(p, ec)) directory_ = DirectoryPath(p).string();
}

// "*.dat" sets ".dat". "*.*" yields ".*", which still holds a wildcard, so the previous extension
// remains; a filter without a dot changes nothing either.
void FileDialogState::TakeExtension(std::string_view filter) {
  const size_t dot = filter.find('.');
  if (dot == std::string_view::npos) return;
  const std::string_view ext = filter.substr(dot);
  if (!HasWildcards(ext)) default_extension_ = std::string(ext);
}

// "water" becomes "water.dat" when the default is ".dat", and "v1.2/water" becomes
// "v1.2/water.dat". A name with any dot in its file part, even a trailing one, is returned as
// typed.
std::string FileDialogState::AddDefaultExtension(std::string_view name) const {
  std::string out(name);
  // Only the file part counts: a dot in a directory name is no extension.
  if (SplitPath(name).file.find('.') == std::string::npos) out += default_extension_;
  return out;
}

// ------------------------------------------------------------------ listing --

void FileDialogState::ListFiles(Controls& dlg) {
  const fs::path base = BaseDirectory();
  dlg.ListReset(kFdFileList);
  listed_dirs_.clear();
  std::error_code ec;
  // If the folder cannot be read, ec is set and the loop is skipped. The list then still offers
  // the parent item, so the user can leave the folder.
  fs::directory_iterator it(base, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden files and half-written saves
    // Kept apart from ec, which steers the loop: one entry whose kind cannot be determined is left
    // out without ending the listing.
    std::error_code kind_ec;
    if (it->is_directory(kind_ec)) {
      const std::string item = "[" + name + "]";
      // The brackets are for display; OpenCommand looks the item up here to get the real name and
      // to tell a directory from a file.
      listed_dirs_[item] = name;
      dlg.ListAdd(kFdFileList, item);
    } else if (it->is_regular_file(kind_ec) && MatchesPattern(filter_, name)) {
      dlg.ListAdd(kFdFileList, name);
    }
  }
  // The root has no parent to go to, so it gets no parent item.
  if (base.has_relative_path()) {
    listed_dirs_[kParentItem] = "..";
    dlg.ListAdd(kFdFileList, kParentItem);
  }
  dlg.SetText(kFdDirText, base.string());
  // With the pattern in the name field, pressing the accept button right after a listing takes the
  // wildcard path in OpenAccept and just lists again.
  dlg.SetText(kFdNameEdit, filter_);
}

// ---------------------------------------------------------------- File Open --

bool FileDialogState::RunOpenDialog(Window owner) {
  // accepted_ is reset before the dialog runs, because OpenAccept sets it and Cancel does not
  // touch it. A true left from an earlier run would turn a cancelled dialog into an accepted one.
  owner_ = owner;
  accepted_ = false;
  ui_.RunModal(*this, OpenDialogTemplate(), owner);
  return accepted_;
}

fs::path FileDialogState::ChooseFile(Window owner, std::span<const char* const> types,
                                     std::string_view caption, std::string_view button,
                                     bool for_saving) {
  // The Open dialog's own type and default extension come back afterwards.
  const std::string filter = filter_, extension = default_extension_;
  // types_ is a span, so the caller's array must live until the dialog has ended; it is pointed
  // back at kFileTypes below.
  types_ = types;
  filter_ = types.empty() ? "*.*" : SecondWord(types.front());
  TakeExtension(filter_);
  choosing_ = true;
  choosing_for_save_ = for_saving;
  chosen_.clear();
  DialogTemplate t = OpenDialogTemplate();
  t.caption = std::string(caption);
  for (ControlTemplate& c : t.controls)
    if (c.id == kFdOk) c.text = std::string(button);
  owner_ = owner;
  accepted_ = false;
  ui_.RunModal(*this, t, owner);
  // The filter, extension, type list and choosing flags go back to what File Open uses. directory_
  // is not restored, so the next dialog starts in the folder browsed to here.
  types_ = kFileTypes;
  filter_ = filter;
  default_extension_ = extension;
  choosing_ = choosing_for_save_ = false;
  return accepted_ ? chosen_ : fs::path();
}

int FileDialogState::DialogProc(Controls& dlg, DialogMessage message, int id, int code,
                                int /*pos*/) {
  switch (message) {
    case DialogMessage::kInitDialog:
      OpenInit(dlg);
      return 0;
    case DialogMessage::kCommand:
      // Other controls, the name field among them, are reported as not handled: its text is read
      // when the user accepts, not while it is being typed.
      if (id != kFdTypeCombo && id != kFdFileList && id != kFdOk && id != kFdCancel) return 0;
      OpenCommand(id, code, dlg);
      return 1;
    case DialogMessage::kClose:
      // The close box cancels.
      dlg.EndDialog(0);
      return 1;
    case DialogMessage::kHScroll:
      return 0;
  }
  return 0;
}

// The types are shown translated but compared with filter_ in their untranslated form. A filter
// that belongs to no listed type, such as one typed by hand, leaves the combo box without a
// selection.
void FileDialogState::OpenInit(Controls& dlg) {
  ListFiles(dlg);
  dlg.ListReset(kFdTypeCombo);
  for (const char* type : types_) {
    const int index = dlg.ListAdd(kFdTypeCombo, Tr("FileType", type));
    if (SecondWord(type) == filter_) dlg.ListSetSelection(kFdTypeCombo, index);
  }
  dlg.SetFocus(kFdNameEdit);
}

void FileDialogState::OpenCommand(int id, int code, Controls& dlg) {
  switch (id) {
    case kFdTypeCombo: {
      if (code != kCbnSelChange) return;
      const int sel = dlg.ListSelection(kFdTypeCombo);
      if (sel < 0) return;
      // The pattern is read back from the translated line, which is why a translation must keep
      // the type's name to one word. A line without a second word is ignored.
      const std::string pattern = SecondWord(dlg.ListText(kFdTypeCombo, sel));
      if (pattern.empty()) return;
      filter_ = pattern;
      // A new name gets the extension of the type chosen for it.
      if (choosing_for_save_) TakeExtension(filter_);
      ListFiles(dlg);
      return;
    }
    case kFdFileList: {
      // OpenAccept reads the name field and not the list, so it relies on the selection change
      // below having put the item there. If the selection entered a directory, the field holds the
      // pattern and accepting only lists again.
      if (code == kLbnDblClk) {
        OpenAccept(dlg);
        return;
      }
      if (code != kLbnSelChange) return;
      const int sel = dlg.ListSelection(kFdFileList);
      if (sel < 0) return;
      const std::string item = dlg.ListText(kFdFileList, sel);
      const auto dir = listed_dirs_.find(item);
      if (dir != listed_dirs_.end()) {
        // The directory must be changed before listing: ListFiles clears listed_dirs_, and dir
        // would no longer be valid.
        ChangeDirectory(dir->second);
        ListFiles(dlg);
      } else {
        dlg.SetText(kFdNameEdit, item);
      }
      return;
    }
    case kFdOk:
      OpenAccept(dlg);
      return;
    case kFdCancel:
      dlg.EndDialog(0);
      return;
  }
}

// The order of the tests matters. Wildcards are a request to list, an empty name gets a message,
// and a directory is entered; only what remains is treated as a file name. Each refusal returns
// without EndDialog, so the dialog stays open for another try.
void FileDialogState::OpenAccept(Controls& dlg) {
  const std::string name = dlg.GetText(kFdNameEdit);
  if (HasWildcards(name)) {
    const PathParts parts = SplitPath(name);
    if (!parts.directory.empty()) ChangeDirectory(parts.directory);
    filter_ = parts.file;
    TakeExtension(filter_);
    ListFiles(dlg);
    return;
  }
  if (name.empty()) {
    ui_.MessageBox(owner_, kNoFileNameText, "", kMbIconQuestion);
    return;
  }
  std::error_code ec;
  // Tested before the default extension is added, since a folder typed as "models" would otherwise
  // be looked for as "models.dat".
  if (fs::is_directory(Resolve(name), ec)) {
    // A directory typed by name is browsed into.
    ChangeDirectory(name);
    ListFiles(dlg);
    return;
  }
  if (choosing_for_save_) {
    const fs::path path = CheckSaveName(name, owner_);
    if (path.empty()) return;
    chosen_ = path;
    accepted_ = true;
    dlg.EndDialog(0);
    return;
  }
  const fs::path path = Resolve(AddDefaultExtension(name));
  // Opening clears the model first, so a file that cannot be read is refused here.
  if (!TextReader(path).is_open()) {
    ui_.MessageBox(
        owner_,
        Format(Tr("Message", kCannotOpenFormat).c_str(), EscapeControls(path.string()).c_str()), "",
        kMbIconExclamation);
    return;
  }
  // A model to open must hold atoms: any other text would empty the model for
  // nothing (a file chosen for an import is the importer's to judge).
  if (!choosing_) {
    if (const std::string problem = ModelFileSizeProblem(path); !problem.empty()) {
      ui_.MessageBox(owner_, problem, "", kMbIconExclamation);
      return;
    }
  }
  if (!choosing_ && !data_file_.IsModelFile(path)) {
    ui_.MessageBox(
        owner_,
        Format(Tr("Message", kNotAModelFormat).c_str(), EscapeControls(path.string()).c_str()), "",
        kMbIconExclamation);
    return;
  }
  if (choosing_) {
    // A file picked through ChooseFile is handed back in chosen_, leaving the model's own file
    // name as it is.
    chosen_ = path;
  } else {
    TakeFileName(path, name);
  }
  accepted_ = true;
  dlg.EndDialog(0);
}

// ------------------------------------------------------------------ Save As --

fs::path FileDialogState::CheckSaveName(std::string_view name, Window owner) {
  // Returns the whole path, or an empty path to make the caller stop. Nothing is said about an
  // empty name; the other refusals have shown a message or asked the user first.
  if (name.empty()) return {};
  if (HasWildcards(name)) {
    ui_.MessageBox(owner, kWildcardsText, "", kMbIconExclamation);
    return {};
  }
  // The extension is added first, so that the tests below see the name that will really be
  // written.
  const fs::path path = Resolve(AddDefaultExtension(name));
  std::error_code ec;
  // The next Backup, Clear or bond would wipe a model saved under one of these.
  const bool lock_file = path.filename() == kLockFileName &&
                         fs::equivalent(path.parent_path(), data_file_.work_dir(), ec);
  if (data_file_.IsWorkFile(path) || lock_file) {
    ui_.MessageBox(owner, Format(Tr("Message", kWorkFileNameFormat).c_str(), path.c_str()), "",
                   kMbIconExclamation);
    return {};
  }
  // A new file passes without a question. What exists but is not a regular file is refused before
  // the question is asked, so the user is not offered to replace a directory.
  const fs::file_status st = fs::status(path, ec);
  if (fs::exists(st)) {
    if (!fs::is_regular_file(st)) {
      ui_.MessageBox(owner, Format(Tr("Message", kNotRegularFormat).c_str(), path.c_str()), "",
                     kMbIconExclamation);
      return {};
    }
    // The folder lets a read-only file be replaced: the question says what is at stake.
    const bool read_only = IsReadOnlyFile(path);
    const std::string question =
        read_only ? Format(Tr("Message", kReplaceReadOnlyFormat).c_str(), path.c_str())
                  : std::string(kReplaceText);
    if (ui_.MessageBox(owner, question, kEditFileCaption, kMbOkCancel | kMbIconHand) == kIdCancel)
      return {};
  }
  return path;
}

// The answer is kFdOk only after SaveAsDialog has written the file. That path does not call
// SetModified, so the caller clears the flag, as AskSaveChanges does.
int FileDialogState::RunSaveAsDialog(Window owner) {
  owner_ = owner;
  return ui_.RunModal(save_as_, SaveAsDialogTemplate(), owner);
}

// The name comes from another dialog and has not been through CheckSaveName, so the work file test
// is repeated here. The question about replacing a file is not, as that dialog has already asked
// it.
int FileDialogState::SaveAsChosen(Window owner, const fs::path& path, bool filled_only,
                                  bool short_format) {
  std::error_code ec;
  // The next Backup, Clear or bond would wipe a model saved under one of these.
  const bool lock_file = path.filename() == kLockFileName &&
                         fs::equivalent(path.parent_path(), data_file_.work_dir(), ec);
  if (data_file_.IsWorkFile(path) || lock_file) {
    ui_.MessageBox(owner, Format(kWorkFileNameFormat, path.c_str()), "", kMbIconExclamation);
    return 0;
  }
  // Opened around SaveAs, which has a WorkChange of its own, so that ok() can still be asked after
  // SaveAs has returned. It separates a work folder failure, which has its own message, from a
  // failure to write the user's file.
  WorkChange change(data_file_, &document_);
  if (!SaveAs(path, filled_only, short_format)) {
    if (change.ok())
      ui_.MessageBox(owner, SaveFailedText(path), kEditFileCaption, kMbOk | kMbIconHand);
    return 0;
  }
  TakeFileName(path, path.filename().string());
  return kFdOk;
}

std::string FileDialogState::SaveFailedText(const fs::path& path) const {
  std::string text = Format(Tr("Message", kSaveFailedFormat).c_str(), path.c_str());
  // Which folder refused and why, as every writer of the user's files says.
  if (!data_file_.save_failure().empty()) text += "\n" + data_file_.save_failure();
  return text;
}

// The work file is rewritten first and the user's file is saved from it; the short format follows
// only when the full save succeeded. The file name and the modified flag are left to the callers.
bool FileDialogState::SaveAs(const fs::path& path, bool filled_only, bool short_format) {
  WorkChange change(data_file_, &document_);
  data_file_.RewriteOrbitals({0, filled_only ? kFilledOnly : "", "", 0}, {});
  // The positions that did not reach the work file would not reach the file.
  if (!change.ok()) return false;
  bool saved = data_file_.SaveToFile(path) != 0;
  // A short file that cannot be written leaves the full one in place, but the
  // user asked for the short one: report the save as failed.
  if (saved && short_format) saved = data_file_.WriteShortFormat(path) != 0;
  // The pass may have dropped orbitals: the model follows the work file.
  model_.ClearModel();
  // Done after a failed save as well, because RewriteOrbitals has changed the work file by then.
  // Only the early return above leaves the model unloaded and as it was.
  data_file_.LoadWorkFile();
  return saved;
}

void FileDialogState::SaveAsDialog::OnInitDialog(Controls& dlg) {
  FileDialogState& s = state_;
  s.save_enabled_ = false;
  const std::string& current = s.document_.current_file_name;
  if (!current.empty()) {
    const PathParts parts = SplitPath(current);
    // Moves the listing directory to the current file's folder, so that a bare name typed over the
    // offered path is saved beside that file.
    if (!parts.directory.empty()) s.ChangeDirectory(parts.directory);
    dlg.SetText(kFdNameEdit, current);
    s.save_enabled_ = true;
  }
  dlg.Enable(kFdOk, s.save_enabled_);
  dlg.SetText(kFdDirText, s.BaseDirectory().string());
  dlg.SetFocus(kFdNameEdit);
}

void FileDialogState::SaveAsDialog::OnCommand(int id, int code, Controls& dlg) {
  FileDialogState& s = state_;
  switch (id) {
    case kFdNameEdit:
      // The first edit enables the button and nothing disables it again, even when the field is
      // emptied. CheckSaveName turns the empty name away.
      if (code == kEnChange && !s.save_enabled_) {
        s.save_enabled_ = true;
        dlg.Enable(kFdOk, true);
      }
      return;
    case kFdCancel:
      dlg.EndDialog(0);
      return;
    case kFdOk: {
      if (!s.save_enabled_) return;
      const std::string typed = dlg.GetText(kFdNameEdit);
      const fs::path path = s.CheckSaveName(typed, s.owner_);
      if (path.empty()) return;
      // Outlives the WorkChange inside SaveAs, so the cause of a failure can be told once SaveAs
      // has returned.
      WorkChange change(s.data_file_, &s.document_);
      if (!s.SaveAs(path, dlg.GetCheck(kFdExcludeEmpty) != 0, dlg.GetCheck(kFdShortFormat) != 0)) {
        // The work folder's failure has its own message; another name would not help.
        if (!change.ok()) {
          dlg.EndDialog(0);
          return;
        }
        // The dialog stays open, so another name can be tried.
        s.ui_.MessageBox(s.owner_, s.SaveFailedText(path), kEditFileCaption, kMbOk | kMbIconHand);
        return;
      }
      // Given the typed text and not the path, so a short name stays the one shown to the user.
      s.TakeFileName(path, typed);
      const PathParts parts = SplitPath(path.string());
      s.ChangeDirectory(parts.directory);
      // The saved file's name becomes the filter. After saving "/a/water.dat", the next Open
      // dialog starts in "/a" with "water.dat" in its name field and lists the files matching that
      // name besides the folders.
      s.filter_ = parts.file;
      dlg.EndDialog(kFdOk);
      return;
    }
  }
}

// ---------------------------------------------------------------- questions --

bool FileDialogState::SaveCurrent(Window owner) {
  // Writes without asking about replacement, as the file is already the model's own. The current
  // name must not be empty; AskSaveChanges sends an unnamed model to Save As instead.
  const std::string name = document_.current_file_name;
  WorkChange change(data_file_, &document_);
  if (data_file_.SaveToFile(name) != 0) {
    SetModified(false);
    return true;
  }
  if (!change.ok()) return false;
  ui_.MessageBox(owner, SaveFailedText(name), kEditFileCaption, kMbOk | kMbIconHand);
  return false;
}

// A No goes on with the modified flag still set, so the caller decides what becomes of the
// changes. Any answer other than Yes or No counts as Cancel.
int FileDialogState::AskSaveChanges(Window owner) {
  if (!document_.modified) return 1;
  const int answer = ui_.MessageBox(
      owner, Format(Tr("Message", kSaveChangesFormat).c_str(), ShownFileName().c_str()),
      kEditFileCaption, kMbYesNoCancel | kMbIconExclamation);
  if (answer == kIdNo) return 1;
  if (answer != kIdYes) return 0;
  if (document_.current_file_name.empty()) {
    // Save As writes the file itself; a second copy would undo its Short Format.
    if (RunSaveAsDialog(owner) != kFdOk) return 0;
    SetModified(false);
    return 1;
  }
  return SaveCurrent(owner) ? 1 : 0;
}

}  // namespace wkalv
