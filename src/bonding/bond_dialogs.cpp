#include "bonding/bond_dialogs.h"

#include "model/display_model.h"
#include "persistence/document_state.h"
#include "ui/headless_controls.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {

const DialogTemplate& BondSelectionTemplate() {
  using K = ControlKind;
  static const DialogTemplate t{
      kBondSelectionTemplate,
      "",
      WKALV_TR_NOOP("Dialog", "Atom Bond Selection"),
      26,
      37,
      277,
      142,
      false,
      {
          {K::kListBox, kBsList, "", 11, 10, 169, 127, kFlagBorder | kFlagVScroll | kFlagNotify},
          {K::kDefPushButton, kBsOk, "OK", 206, 14, 43, 18},
          {K::kPushButton, kBsCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 206, 43, 43, 18},
          {K::kPushButton, kBsAntiBond, WKALV_TR_NOOP("Dialog", "Anti-Bond"), 201, 90, 53, 12},
          {K::kPushButton, kBsDative, WKALV_TR_NOOP("Dialog", "Dative Bond"), 201, 110, 53, 12},
      }};
  return t;
}

const DialogTemplate& AtomInfoTemplate() {
  using K = ControlKind;
  // Larger than the old 225 x 158 box: with today's fonts the description of
  // an atom with nine orbitals wrapped and ran past its bottom edge. Below it,
  // the bond lengths and the angles between the bonds (four partners make
  // four length lines and six angle lines).
  static const DialogTemplate t{
      kAtomInfoTemplate,
      "",
      WKALV_TR_NOOP("Dialog", "Atom Information Box"),
      16,
      31,
      300,
      286,
      false,
      {
          {K::kPushButton, kAiDelete, WKALV_TR_NOOP("Dialog", "Delete"), 262, 155, 32, 14},
          {K::kPushButton, kAiOk, "OK", 262, 175, 32, 14},
          {K::kStatic, kAiText, "", 6, 6, 250, 188, kFlagLeft},
          {K::kStatic, kAiGeometry, "", 6, 196, 250, 86, kFlagLeft},
      }};
  return t;
}

void BondSelectionDialog::OnInitDialog(Controls& dlg) {
  text.clear();
  const int selected = FillBondOffers(dlg, kBsList, text, attempt_, model_);
  // With the clock running the pre-selected bond is taken at once, so that
  // atoms meeting in the dynamics bond without stopping it.
  if (ui_.Panel().GetCheck(kTime)) {
    if (selected < dlg.ListCount(kBsList)) text = dlg.ListText(kBsList, selected);
    dlg.EndDialog(1);
  }
  if (model_.on_bonds_changed) model_.on_bonds_changed();
}

bool BondSelectionDialog::DecideUnseen() {
  if (!ui_.Panel().GetCheck(kTime)) return false;
  if (!HasStandardOffers(attempt_, model_)) {
    // What the dialog does with an empty list.
    text.clear();
    if (model_.on_bonds_changed) model_.on_bonds_changed();
    return true;
  }
  HeadlessControls controls(BondSelectionTemplate());
  DialogProc(controls, DialogMessage::kInitDialog);
  return controls.ended();
}

void BondSelectionDialog::OnCommand(int id, int /*code*/, Controls& dlg) {
  switch (id) {
    case kBsAntiBond:
      AddAntiBondOffers(dlg, kBsList, text, attempt_);
      dlg.ListSetSelection(kBsList, 0);
      break;
    case kBsDative:
      AddDativeOffers(dlg, kBsList, text, attempt_);
      dlg.ListSetSelection(kBsList, 0);
      break;
    case kBsOk: {
      document_.modified = true;
      const int sel = dlg.ListSelection(kBsList);
      if (sel >= 0) text = dlg.ListText(kBsList, sel).substr(0, kBondTextLimit);
      dlg.EndDialog(1);
      break;
    }
    case kBsCancel:
      OnClose(dlg);
      break;
    default:
      break;
  }
}

void BondSelectionDialog::OnClose(Controls& dlg) {
  text.clear();
  dlg.EndDialog(1);
}

}  // namespace wkalv
