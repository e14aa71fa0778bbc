// The commands that bring molecules in and send the model out in other
// programs' formats: File > Import..., File > Export... and Matter > From
// SMILES..., with their type lists and the SMILES dialog.
#pragma once

#include <string>

#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/translate.h"

namespace wkalv {

// The two file dialogs list the types of the format table (interchange/formats.h).

inline constexpr char kNothingToExportText[] =
    WKALV_TR_NOOP("Message", "The model has no atoms to export.");
// "Choose a name ending in .mol, .sdf, ..." of the types Export writes.
std::string ExportTypeText();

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
