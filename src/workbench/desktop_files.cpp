/*
 * Asks the desktop for a file and keeps, for each kind of file, the folder last chosen, along with
 * the choice made in the options dialog. Choose builds the question from StartFolder and
 * DesktopType, completes the answer's path and hands it to Remember, whose folder the next
 * StartFolder tries first. The state lives in memory and is written through to the settings when
 * there are any, so UseSettings has to run before stored values can take effect.
 */
#include "workbench/desktop_files.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <system_error>
#include <vector>

#include "ui/ids.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

constexpr char kForModelsKey[] = "files/desktop_dialogs";
// Indexed by FileKind through Index, so the order here must match the enum, as must the size of
// last_ and the loop in UseSettings.
constexpr const char* kFolderKeys[] = {"files/model_folder", "files/molecule_folder",
                                       "files/picture_folder"};

int Index(FileKind kind) { return static_cast<int>(kind); }

bool IsFolder(const fs::path& p) {
  // The error_code overload reports a missing or unreachable path as false instead of throwing.
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// The patterns of a type line: its words after the first, split at ';'.
std::vector<std::string> Patterns(std::string_view line) {
  std::vector<std::string> out;
  const size_t gap = line.find_first_of(" \t");
  if (gap == std::string_view::npos) return out;
  std::string rest(line.substr(gap));
  std::string word;
  // The added blank flushes the last word: "MOL  *.mol;*.sdf" gives "*.mol" and "*.sdf".
  for (char c : rest + " ") {
    if (c == ' ' || c == '\t' || c == ';') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

}  // namespace

std::string DesktopType(std::string_view source) {
  // The line in the user's language; its patterns are the source's.
  const std::string shown_line = Tr("FileType", std::string(source).c_str());
  // A view into shown_line, which must therefore outlive it.
  const std::string_view line = shown_line;
  const std::string name(line.substr(0, line.find_first_of(" \t")));
  std::string patterns;
  for (const std::string& p : Patterns(line)) patterns += (patterns.empty() ? "" : " ") + p;
  std::string shown = name;
  // The first blank ends the name, so a name of several words is written with underscores:
  // "My_type *.abc" becomes "My type (*.abc)".
  for (char& c : shown)
    if (c == '_') c = ' ';
  return shown + " (" + patterns + ")";
}

void DesktopFiles::UseSettings(QSettings* settings) {
  settings_ = settings;
  if (!settings_) return;
  for_models_ = settings_->value(kForModelsKey, false).toBool();
  // A key not yet stored gives an empty path, which IsFolder rejects, so StartFolder falls back to
  // the standard folder.
  for (int k = 0; k < 3; ++k) last_[k] = settings_->value(kFolderKeys[k]).toString().toStdString();
}

void DesktopFiles::set_for_models(bool on) {
  for_models_ = on;
  if (settings_) settings_->setValue(kForModelsKey, on);
}

fs::path DesktopFiles::StartFolder(FileKind kind) const {
  if (IsFolder(last_[Index(kind)])) return last_[Index(kind)];
  const QStandardPaths::StandardLocation where = kind == FileKind::kPicture
                                                     ? QStandardPaths::PicturesLocation
                                                     : QStandardPaths::DocumentsLocation;
  const fs::path standard = QStandardPaths::writableLocation(where).toStdString();
  if (IsFolder(standard)) return standard;
  return QDir::homePath().toStdString();
}

std::optional<DesktopFileAnswer> DesktopFiles::Choose(Window owner, FileKind kind,
                                                      std::string_view caption,
                                                      std::span<const char* const> types,
                                                      bool for_saving, std::string_view name) {
  DesktopFileQuestion q;
  q.caption = std::string(caption);
  q.for_saving = for_saving;
  q.folder = StartFolder(kind).string();
  q.name = std::string(name);
  for (const char* line : types) q.types.push_back(DesktopType(line));
  std::optional<DesktopFileAnswer> a = ui_.ChooseDesktopFile(owner, q);
  // An empty path counts as Cancel, and the remembered folder stays as it was.
  if (!a || a->path.empty()) return std::nullopt;
  fs::path path = fs::path(a->path).lexically_normal();
  // The type index comes from the dialog, so its range is checked before it selects a line of
  // `types`.
  if (for_saving && !path.has_extension() && a->type >= 0 &&
      a->type < static_cast<int>(types.size())) {
    // Read from the source line, not the translated one. With "*.mol" first, "water" becomes
    // "water.mol"; "*.*" names no extension and adds nothing.
    const std::vector<std::string> patterns = Patterns(types[a->type]);
    if (!patterns.empty() && patterns.front().rfind("*.", 0) == 0 && patterns.front() != "*.*")
      path += patterns.front().substr(1);
  }
  a->path = path.string();
  Remember(kind, path);
  return a;
}

void DesktopFiles::Remember(FileKind kind, const fs::path& file) {
  // Kept in memory even without settings, so later dialogs of this run still start there.
  last_[Index(kind)] = file.parent_path();
  if (settings_)
    settings_->setValue(kFolderKeys[Index(kind)],
                        QString::fromStdString(file.parent_path().string()));
}

void OptionsDialog::OnInitDialog(Controls& dlg) {
  dlg.SetCheck(kOptDesktopDialogs, files_.for_models() ? 1 : 0);
}

void OptionsDialog::OnCommand(int id, int /*code*/, Controls& dlg) {
  if (id == kDlgOk) {
    // The box's state reaches the settings only here; Cancel leaves the earlier choice untouched.
    files_.set_for_models(dlg.GetCheck(kOptDesktopDialogs) != 0);
    dlg.EndDialog(1);
  }
  if (id == kDlgCancel) dlg.EndDialog(0);
}

const DialogTemplate& OptionsTemplate() {
  using K = ControlKind;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The texts are stored untranslated.
  static const DialogTemplate t = [] {
    DialogTemplate d = DialogFrame(kOptionsTemplate, "OPTIONS", WKALV_TR_NOOP("Dialog", "Options"),
                                   20, 20, 220, 58);
    d.controls = {
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "Open, Append, Save and Save As:"), 6, 6, 208, 8,
         kFlagLeft},
        {K::kCheckBox, kOptDesktopDialogs,
         WKALV_TR_NOOP("Dialog", "&Use the desktop's file dialogs"), 6, 18, 208, 12},
        {K::kDefPushButton, kDlgOk, WKALV_TR_NOOP("Dialog", "OK"), 112, 38, 48, 14},
        {K::kPushButton, kDlgCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 166, 38, 48, 14},
    };
    return d;
  }();
  return t;
}

}  // namespace wkalv
