// The commands that bring molecules in and send the model out in other
// programs' formats: File > Import..., File > Export... and Matter > From
// SMILES..., with their type lists and the SMILES dialog.
#pragma once

#include <string>

#include "ui/dialog.h"
#include "ui/templates.h"

namespace wkalv {

// Type lists of the two file dialogs, "name  pattern" as the Open dialog lists them.
inline constexpr const char* kImportTypes[] = {
    "MOL_files  *.mol", "SD_files  *.sdf", "PDB_files  *.pdb", "SMILES  *.smi", "all_files  *.*"};
inline constexpr const char* kExportTypes[] = {"MOL_files  *.mol", "SD_files  *.sdf",
                                               "XYZ_files  *.xyz", "PDB_files  *.pdb",
                                               "CML_files  *.cml", "SMILES  *.smi"};

inline constexpr char kNothingToExportText[] = "The model has no atoms to export.";
inline constexpr char kExportTypeText[] =
    "Choose a name ending in .mol, .sdf, .xyz, .pdb, .cml or .smi.";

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
