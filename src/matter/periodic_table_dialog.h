// The "Periodic Table of Atoms" dialog: the user composes an atom list from
// element buttons and the Hybrids and Ions lists; Ok turns every entry into an
// atom-location term and its orbital terms at the end of the current work
// file. The dialog never touches the atom table: its caller reloads the model
// from the work file afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "matter/orbital_construction.h"
#include "ui/dialog.h"
#include "ui/templates.h"

namespace wkalv {

class DataFile;
class DisplayModel;
class Ui;
struct DocumentState;

// Resource 2350, in dialog units.
DialogTemplate PeriodicTableTemplate();

// Longest atom list and last entry the dialog composes; a press that would
// make either longer is ignored, so what is already composed stays intact.
inline constexpr size_t kAtomListLimit = 127;
inline constexpr size_t kLastEntryLimit = 31;

class PeriodicTableDialog : public DialogObject {
 public:
  PeriodicTableDialog(DisplayModel& model, DataFile& data_file, Ui& ui, DocumentState& document);

  int DialogProc(Controls& dlg, DialogMessage message, int id = 0, int code = 0,
                 int pos = 0) override;

  // Appends one atom for each entry of a comma-separated atom list to the
  // current work file and advances next_atom once per atom. Entries whose
  // symbol is not an element are skipped. Returns the number of atoms written.
  int WriteAtoms(std::string_view atom_list);

  const std::string& atom_list() const { return atom_list_; }
  const std::string& last_entry() const { return last_entry_; }

 private:
  void PressElement(int element, Controls& dlg);
  void SelectListItem(int list_id, Controls& dlg);
  void Repeat(Controls& dlg);
  void Clear(Controls& dlg);
  void End(Controls& dlg);
  // Adds the terms of one new atom to `out`.
  void WriteAtom(int element, const AtomEntry& entry, int16_t& placement, std::string& out);

  // Where a new atom of `radius` (position units) goes in the view: at the
  // usual place (u, v) when no atom covers it and the view shows it, else
  // beside the model inside the view.
  struct Disc {
    double u, v, r;
  };
  Disc PlaceInView(double u, double v, double r) const;
  // The discs written so far by the command that is running.
  std::vector<Disc> placed_;

  DisplayModel& model_;
  DataFile& data_file_;
  Ui& ui_;
  DocumentState& document_;
  std::string atom_list_;
  std::string last_entry_;
};

}  // namespace wkalv
