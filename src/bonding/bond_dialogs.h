// The two dialogs of bonding: the Atom Bond Selection list that hands the
// chosen offer back as text, and the layout of the Atom Information Box
// (whose logic is the bond builder's).
#pragma once

#include <string>

#include "bonding/bond_offers.h"
#include "ui/dialog.h"
#include "ui/templates.h"

namespace wkalv {

class DisplayModel;
class Ui;
struct DocumentState;

const DialogTemplate& BondSelectionTemplate();
const DialogTemplate& AtomInfoTemplate();

// The chosen text holds at most this many characters.
inline constexpr size_t kBondTextLimit = 127;

class BondSelectionDialog : public DialogObject {
 public:
  BondSelectionDialog(DisplayModel& model, Ui& ui, DocumentState& document,
                      const BondAttempt& attempt)
      : model_(model), ui_(ui), document_(document), attempt_(attempt) {}

  void OnInitDialog(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;
  // The close box means Cancel: no bond.
  void OnClose(Controls& dlg) override;

  // With "Time" on the dialog takes the pre-selected offer at once, before
  // anyone could see it: this runs that logic without a window, on controls
  // of its own, or with none at all when there is nothing to offer. False
  // when "Time" is off, and the dialog has to be shown.
  bool DecideUnseen();

  // The result: the chosen offer line, or empty.
  std::string text;

 private:
  DisplayModel& model_;
  Ui& ui_;
  DocumentState& document_;
  const BondAttempt& attempt_;
};

}  // namespace wkalv
