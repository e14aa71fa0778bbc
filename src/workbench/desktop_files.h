// The desktop's file dialogs: which folder each kind of file starts in (the
// last one used for it, else Documents or Pictures), the type lists in the
// desktop's form, and the choice to use them for the model's own files too.
// Both are kept in the settings file.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/ui.h"

class QSettings;

namespace wkalv {

enum class FileKind { kModel, kMolecule, kPicture };

class DesktopFiles {
 public:
  explicit DesktopFiles(Ui& ui) : ui_(ui) {}
  // Where the choices are kept; nullptr keeps them for this run only.
  void UseSettings(QSettings* settings);

  // The folder the dialog for `kind` opens in: the last one a file of that
  // kind was chosen in, while it is there; else the user's Documents
  // (models, molecules) or Pictures folder; else the home folder.
  std::filesystem::path StartFolder(FileKind kind) const;

  // Runs the desktop's dialog over `types` ("name  *.ext" lines as the
  // program's own dialogs list them). For saving, a name without an
  // extension takes the chosen type's. Nothing after Cancel.
  std::optional<DesktopFileAnswer> Choose(Window owner, FileKind kind, std::string_view caption,
                                          std::span<const char* const> types, bool for_saving,
                                          std::string_view name = {});

  // The folder of `file` is the next start folder for its kind.
  void Remember(FileKind kind, const std::filesystem::path& file);

  // Whether Open, Append, Save and Save As use the desktop's dialogs too.
  bool for_models() const { return for_models_; }
  void set_for_models(bool on);

 private:
  Ui& ui_;
  QSettings* settings_ = nullptr;
  bool for_models_ = false;
  std::filesystem::path last_[3];
};

// File > Options: one check box, whether the model's own files (Open,
// Append, Save, Save As) use the desktop's dialogs instead of the program's.
class OptionsDialog : public DialogObject {
 public:
  explicit OptionsDialog(DesktopFiles& files) : files_(files) {}
  void OnInitDialog(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;

 private:
  DesktopFiles& files_;
};
const DialogTemplate& OptionsTemplate();

// "MOL  *.mol;*.sdf" as the desktop's dialogs write a type: "MOL (*.mol *.sdf)".
std::string DesktopType(std::string_view line);

}  // namespace wkalv
