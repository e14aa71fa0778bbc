#include "matter/periodic_table_dialog.h"

#include "matter/covalent_entries.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "persistence/terms.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {
namespace {

constexpr int kLastElementButton = 103;  // "Lw": shown, but builds nothing
constexpr int kButtonWidth = 14;
constexpr int kButtonHeight = 12;

struct ButtonPlace {
  int x, y;
};

ButtonPlace MainTablePlace(int group, int period) {
  return {19 + 15 * (group - 1), 61 + 13 * (period - 1)};
}

// Where the button of element n sits: the main table by group and period,
// with the two f-block rows underneath.
ButtonPlace ElementButtonPlace(int n) {
  if (n >= 58 && n <= 71) return {79 + 15 * (n - 58), 153};
  if (n >= 90) return {79 + 15 * (n - 90), 168};
  struct Period {
    int first, last;
  };
  // First and last element of each period; within a period the elements fill
  // groups 1 and 2 from the left and end at group 18.
  constexpr Period kPeriods[] = {{1, 2}, {3, 10}, {11, 18}, {19, 36}, {37, 54}, {55, 86}, {87, 89}};
  for (int p = 0; p < 7; ++p) {
    const Period& period = kPeriods[p];
    if (n < period.first || n > period.last) continue;
    const int offset = n - period.first;
    int group;
    if (n == 2) {
      group = 18;  // He
    } else if (offset < 2) {
      group = offset + 1;
    } else if (p == 5 && n <= 57) {
      group = 3;  // La
    } else if (p == 6) {
      group = 3;  // Ac
    } else {
      group = 18 - (period.last - n);
    }
    return MainTablePlace(group, p + 1);
  }
  return {0, 0};
}

std::string ButtonCaption(int n) {
  return n == kLastElementButton ? std::string("Lw") : std::string(ElementSymbols[n]);
}

// Adds the comma-separated items of a list text, skipping the empty one
// after the final comma.
void FillList(Controls& dlg, int id, std::string_view items) {
  dlg.ListReset(id);
  while (!items.empty()) {
    const size_t comma = items.find(',');
    const std::string_view item = items.substr(0, comma);
    if (!item.empty()) dlg.ListAdd(id, item);
    if (comma == std::string_view::npos) break;
    items.remove_prefix(comma + 1);
  }
}

}  // namespace

DialogTemplate PeriodicTableTemplate() {
  DialogTemplate t =
      DialogFrame(kPeriodicTableTemplate, "", WKALV_TR_NOOP("Dialog", "Periodic Table of Atoms"), 5,
                  25, 310, 181);
  const uint32_t list_style = kFlagNotify | kFlagSorted | kFlagBorder | kFlagVScroll;
  t.controls = {
      {ControlKind::kDefPushButton, kPtOk, "Ok", 2, 4, 30, 16},
      // Enter presses Ok; were Clear a default button too, Enter would throw
      // the composed list away.
      {ControlKind::kPushButton, kPtClear, WKALV_TR_NOOP("Dialog", "Clear"), 34, 4, 30, 16},
      {ControlKind::kPushButton, kPtCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 2, 22, 30, 16},
      {ControlKind::kPushButton, kPtRepeat, WKALV_TR_NOOP("Dialog", "Repeat"), 34, 22, 30, 16},
      {ControlKind::kEdit, kPtEdit, "", 70, 4, 225, 16, kFlagBorder | kFlagAutoHScroll},
      {ControlKind::kStatic, -1, WKALV_TR_NOOP("Dialog", "Hybrids"), 70, 25, 50, 8, kFlagCenter},
      {ControlKind::kListBox, kPtHybrids, "", 70, 35, 50, 55, list_style},
      {ControlKind::kStatic, -1, WKALV_TR_NOOP("Dialog", "Ions"), 135, 25, 50, 8, kFlagCenter},
      {ControlKind::kListBox, kPtIons, "", 135, 35, 50, 55, list_style},
      {ControlKind::kCheckBox, kPtAnti, WKALV_TR_NOOP("Dialog", "Anti"), 195, 22, 40, 14},
  };
  for (int n = 1; n <= kLastElementButton; ++n) {
    const ButtonPlace place = ElementButtonPlace(n);
    t.controls.push_back({ControlKind::kPushButton, kPtElementBase + n, ButtonCaption(n), place.x,
                          place.y, kButtonWidth, kButtonHeight});
  }
  return t;
}

PeriodicTableDialog::PeriodicTableDialog(DisplayModel& model, DataFile& data_file, Ui& ui,
                                         DocumentState& document)
    : model_(model), data_file_(data_file), ui_(ui), document_(document) {}

int PeriodicTableDialog::DialogProc(Controls& dlg, DialogMessage message, int id, int code,
                                    int /*pos*/) {
  switch (message) {
    case DialogMessage::kInitDialog:
      atom_list_.clear();
      dlg.SetText(kPtEdit, atom_list_);
      break;
    case DialogMessage::kClose:
      End(dlg);
      break;
    case DialogMessage::kCommand:
      if (id == kPtOk) {
        WriteAtoms(atom_list_);
        End(dlg);
      } else if (id == kPtCancel) {
        End(dlg);
      } else if (id == kPtClear) {
        Clear(dlg);
      } else if (id == kPtRepeat) {
        Repeat(dlg);
      } else if (id == kPtHybrids || id == kPtIons) {
        if (code == kLbnSelChange) SelectListItem(id, dlg);
      } else if (id > kPtElementBase && id < kPtElementBase + kLastElementButton) {
        PressElement(id - kPtElementBase, dlg);
      }
      break;
    case DialogMessage::kHScroll:
      break;
  }
  return 0;
}

void PeriodicTableDialog::PressElement(int element, Controls& dlg) {
  const std::string_view symbol = ElementSymbols[element];
  const size_t grown = atom_list_.size() + (atom_list_.empty() ? 0 : 1) + symbol.size();
  if (grown > kAtomListLimit) return;
  if (!atom_list_.empty()) atom_list_ += ',';
  atom_list_ += symbol;
  last_entry_ = symbol;
  FillList(dlg, kPtHybrids, PeriodicTableHybrids(element));
  FillList(dlg, kPtIons, PeriodicTableIons(element));
  dlg.SetText(kPtEdit, atom_list_);
}

void PeriodicTableDialog::SelectListItem(int list_id, Controls& dlg) {
  const int selection = dlg.ListSelection(list_id);
  if (selection < 0) return;  // the list was emptied
  const std::string item = "[" + dlg.ListText(list_id, selection) + "]";
  if (atom_list_.size() + item.size() > kAtomListLimit ||
      last_entry_.size() + item.size() > kLastEntryLimit) {
    dlg.ListSetSelection(list_id, -1);
    return;
  }
  atom_list_ += item;
  last_entry_ += item;
  dlg.SetText(kPtEdit, atom_list_);
  dlg.ListReset(list_id);
}

void PeriodicTableDialog::Repeat(Controls& dlg) {
  if (atom_list_.size() + 1 + last_entry_.size() > kAtomListLimit) return;
  atom_list_ += ',';
  atom_list_ += last_entry_;
  dlg.SetText(kPtEdit, atom_list_);
}

void PeriodicTableDialog::Clear(Controls& dlg) {
  atom_list_.clear();
  dlg.SetText(kPtEdit, atom_list_);
  dlg.ListReset(kPtHybrids);
  dlg.ListReset(kPtIons);
}

void PeriodicTableDialog::End(Controls& dlg) {
  atom_list_.clear();
  dlg.EndDialog(1);
}

int PeriodicTableDialog::WriteAtoms(std::string_view atom_list) {
  CursorSet cursors(ui_);
  cursors.ShowWaitCursor();
  WorkChange change(data_file_, &document_);
  int16_t placement = 2;
  int written = 0;
  // All the atoms of one entry go in with one write.
  std::string terms;
  while (!atom_list.empty()) {
    const size_t comma = atom_list.find(',');
    const std::string_view text = atom_list.substr(0, comma);
    atom_list.remove_prefix(comma == std::string_view::npos ? atom_list.size() : comma + 1);
    if (text.empty()) continue;
    const AtomEntry entry = ParseAtomEntry(text);
    const int element = ElementNumber(entry.symbol);
    if (element == 0) continue;
    WriteAtom(element, entry, placement, terms);
    ++written;
  }
  if (written > 0 && !data_file_.AppendToWorkFile(terms)) written = 0;
  // New atoms are an unsaved change like any other, so Save and the
  // save-changes question do not pass them over.
  if (written > 0) document_.modified = true;
  cursors.RestoreCursor();
  return written;
}

void PeriodicTableDialog::WriteAtom(int element, const AtomEntry& entry, int16_t& placement,
                                    std::string& out) {
  const int atom = model_.next_atom();
  int x = 0, y = 0, z = 0;
  if (atom != 1) {
    const int k = placement;
    const int row_x = k < 7 ? 3000 * k - 12000 : 3000 * k - 27000;
    const int row_y = k < 7 ? -4500 : 4500;
    switch (model_.view_dir()) {
      case kViewBack:
      case kViewFront:
      case kViewLeft:
      case kViewRight:
        x = row_x;
        y = row_y;
        z = row_x;
        break;
      default:
        x = row_x;
        z = row_y;
        break;
    }
    ++placement;
  }
  out += LocationTerm({.atom = atom,
                       .x = static_cast<double>(x),
                       .y = static_cast<double>(y),
                       .z = static_cast<double>(z),
                       .radius = AtomRadius(entry.symbol, entry.designation),
                       .color = DefaultColor(entry.symbol),
                       .symbol = entry.symbol}) +
         "\n";

  const ConstructionSlots slots = BuildAtomOrbitals(element, entry);
  for (const OrbitalSlot& slot : slots) {
    // Elements without valence orbitals leave unnamed slots; a term with an
    // empty name would read back as a bonded orbital, so it is not written.
    if (slot.name == kEmptySlotName || slot.name.empty()) continue;
    out += OrbitalTerm(atom, entry.symbol, slot.name, slot.electrons, kFreeState, 0);
    out += '\n';
  }
  model_.AdvanceNextAtom();
}

}  // namespace wkalv
