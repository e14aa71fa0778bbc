// The commands that bring molecules in and send the model out in other
// programs' formats: File > Import..., File > Export... and Matter > From
// SMILES..., with their type lists and the SMILES dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/convert.h"
#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/translate.h"

namespace wkalv {

// The two file dialogs list the types of the format table (interchange/formats.h).

inline constexpr char kNothingToExportText[] =
    WKALV_TR_NOOP("Message", "The model has no atoms to export.");
// "Choose a name ending in .mol, .sdf, ..." of the types Export writes.
std::string ExportTypeText();

class Ui;

// The slow half of an import (reading, coordinates, relaxing) run beside
// the event loop with `text` and Cancel; nothing when the user cancelled,
// and then the model and the work files are as they were.
std::optional<PreparedImport> PrepareBeside(Ui& ui, std::string_view text,
                                            std::function<PreparedImport()> prepare);
inline constexpr char kImportCancelledText[] =
    WKALV_TR_NOOP("Message", "Import cancelled; the model is as it was.");

// The From SMILES dialog: one edit for the SMILES, OK and Cancel. The text
// typed last is offered again.
const DialogTemplate& SmilesTemplate();

class SmilesDialog : public DialogObject {
 public:
  void OnInitDialog(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;
  void OnClose(Controls& dlg) override;

  // The SMILES of the last OK.
  const std::string& smiles() const { return smiles_; }

 private:
  std::string smiles_;
};

}  // namespace wkalv
