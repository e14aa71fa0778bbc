#include "matter/periodic_table_dialog.h"

#include <algorithm>
#include <cmath>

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

// The pitch of 15 by 13 leaves one unit between buttons of 14 by 12. Group 13 in period 2 lies at
// x = 19 + 180 = 199, y = 61 + 13 = 74.
ButtonPlace MainTablePlace(int group, int period) {
  return {19 + 15 * (group - 1), 61 + 13 * (period - 1)};
}

// Where the button of element n sits: the main table by group and period,
// with the two f-block rows underneath.
ButtonPlace ElementButtonPlace(int n) {
  // Elements 58 to 71 also fall in the range of the sixth period below, so they have to be placed
  // before the search.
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
    // Tested before the offset rule, which would put element 2 in group 2.
    if (n == 2) {
      group = 18;  // He
    } else if (offset < 2) {
      group = offset + 1;
    } else if (p == 5 && n <= 57) {
      group = 3;  // La
    } else if (p == 6) {
      group = 3;  // Ac
    } else {
      // Counts back from group 18, which skips the gap in the short periods: element 5 gives 18 -
      // (10 - 5) = 13. Element 72 gives 18 - (86 - 72) = 4, next to La.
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
    // Needed before the next line: npos + 1 wraps to 0, nothing would be removed and the loop
    // would not end.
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
      // Only the list starts afresh; last_entry_ keeps its value, so Repeat can still add the
      // entry used before.
      atom_list_.clear();
      dlg.SetText(kPtEdit, atom_list_);
      break;
    case DialogMessage::kClose:
      End(dlg);
      break;
    case DialogMessage::kCommand:
      if (id == kPtOk) {
        // Must precede End, which clears the list that WriteAtoms reads through a view. The
        // composed atom_list_ is what gets written, not the text of the edit.
        WriteAtoms(atom_list_);
        End(dlg);
      } else if (id == kPtCancel) {
        End(dlg);
      } else if (id == kPtClear) {
        Clear(dlg);
      } else if (id == kPtRepeat) {
        Repeat(dlg);
      } else if (id == kPtHybrids || id == kPtIons) {
        // Other notifications of the lists are ignored, so an item is added only when the
        // selection changes.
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
  // Both texts are checked before either grows, so they cannot drift apart. On refusal the
  // selection is taken back and the list stays filled, so another item can be tried.
  if (atom_list_.size() + item.size() > kAtomListLimit ||
      last_entry_.size() + item.size() > kLastEntryLimit) {
    dlg.ListSetSelection(list_id, -1);
    return;
  }
  atom_list_ += item;
  last_entry_ += item;
  dlg.SetText(kPtEdit, atom_list_);
  // Emptying the list allows one pick from it per pressed element. The other list stays, so an
  // entry can get both groups in either order, "C[sp3][-1]" or "C[-1][sp3]"; ParseAtomEntry takes
  // both.
  dlg.ListReset(list_id);
}

void PeriodicTableDialog::Repeat(Controls& dlg) {
  if (atom_list_.size() + 1 + last_entry_.size() > kAtomListLimit) return;
  // The comma goes in even when the list is empty, as after Clear; WriteAtoms skips the empty item
  // that this leaves in front.
  atom_list_ += ',';
  atom_list_ += last_entry_;
  dlg.SetText(kPtEdit, atom_list_);
}

void PeriodicTableDialog::Clear(Controls& dlg) {
  atom_list_.clear();
  dlg.SetText(kPtEdit, atom_list_);
  // With items still showing, a pick would append a bracket group to a list that has no symbol for
  // it.
  dlg.ListReset(kPtHybrids);
  dlg.ListReset(kPtIons);
}

void PeriodicTableDialog::End(Controls& dlg) {
  atom_list_.clear();
  // Ok, Cancel and closing the window all end with 1, so the result does not tell whether atoms
  // were written.
  dlg.EndDialog(1);
}

int PeriodicTableDialog::WriteAtoms(std::string_view atom_list) {
  CursorSet cursors(ui_);
  cursors.ShowWaitCursor();
  WorkChange change(data_file_, &document_);
  // Atoms beyond the last record are refused here, with one message, so
  // that none of them reaches the work file.
  DisplayModel::AtomBatch batch(model_);
  int16_t placement = 2;
  int written = 0;
  placed_.clear();
  bool last_taken = false;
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
    // Once the last record is taken (by the model, or by this entry, whose
    // atoms are not loaded yet) the next atom number stays on it.
    const int atom = model_.next_atom();
    if (atom >= kMaxAtoms || model_.InUse(atom) || last_taken) {
      model_.RefuseAtoms(1);
      continue;
    }
    WriteAtom(element, entry, placement, terms);
    last_taken = atom == kMaxAtoms - 1;
    ++written;
  }
  if (written > 0 && !data_file_.AppendToWorkFile(terms)) written = 0;
  // New atoms are an unsaved change like any other, so Save and the
  // save-changes question do not pass them over.
  if (written > 0) document_.modified = true;
  cursors.RestoreCursor();
  return written;
}

namespace {

// The view's coordinates of a model point (u across, v up) for each view direction.
void ToView(int view_dir, double x, double y, double z, double* u, double* v) {
  switch (view_dir) {
    case kViewBack:
      *u = -x, *v = y;
      break;
    case kViewBottom:
      *u = x, *v = z;
      break;
    case kViewLeft:
      *u = -z, *v = y;
      break;
    case kViewRight:
      *u = z, *v = y;
      break;
    case kViewTop:
      *u = x, *v = -z;
      break;
    default:
      *u = x, *v = y;
      break;
  }
}

// The model point shown at (u, v), its depth kept.
void FromView(int view_dir, double u, double v, double* x, double* y, double* z) {
  switch (view_dir) {
    case kViewBack:
      *x = -u, *y = v;
      break;
    case kViewBottom:
      *x = u, *z = v;
      break;
    case kViewLeft:
      *z = -u, *y = v;
      break;
    case kViewRight:
      *z = u, *y = v;
      break;
    case kViewTop:
      *x = u, *z = -v;
      break;
    default:
      *x = u, *y = v;
      break;
  }
}

}  // namespace

PeriodicTableDialog::Disc PeriodicTableDialog::PlaceInView(double u, double v, double r) const {
  std::vector<Disc> taken = placed_;
  for (int i = 1; model_.InUse(i); ++i) {
    const AtomRecord& a = model_.Atom(i);
    Disc d{0, 0, static_cast<double>(a.radius_x)};
    ToView(model_.view_dir(), a.pos_x, a.pos_y, a.pos_z, &d.u, &d.v);
    taken.push_back(d);
  }
  // The bounds the last paint saw; none before the first paint.
  const double left = model_.bound_left(), right = model_.bound_right();
  const double top = model_.bound_top(), bottom = model_.bound_bottom();
  const bool bounded = left < right && bottom < top;
  // A few units to spare for the rounding of the file's numbers.
  const double edge = r + 3;
  const auto shown = [&](double cu, double cv) {
    return !bounded ||
           (cu - edge >= left && cu + edge <= right && cv - edge >= bottom && cv + edge <= top);
  };
  const auto free = [&](double cu, double cv) {
    for (const Disc& d : taken)
      if (std::hypot(cu - d.u, cv - d.v) < r + d.r) return false;
    return true;
  };
  if (shown(u, v) && free(u, v)) return {u, v, r};
  if (!taken.empty()) {
    double lo_u = 1e300, hi_u = -1e300, lo_v = 1e300, hi_v = -1e300;
    for (const Disc& d : taken) {
      lo_u = std::min(lo_u, d.u - d.r), hi_u = std::max(hi_u, d.u + d.r);
      lo_v = std::min(lo_v, d.v - d.r), hi_v = std::max(hi_v, d.v + d.r);
    }
    const double mid_u = (lo_u + hi_u) / 2, mid_v = (lo_v + hi_v) / 2, gap = r;
    // Right of the model, then left, below and above it.
    const Disc beside[] = {{hi_u + gap + r, mid_v, r},
                           {lo_u - gap - r, mid_v, r},
                           {mid_u, lo_v - gap - r, r},
                           {mid_u, hi_v + gap + r, r}};
    for (const Disc& d : beside)
      if (shown(d.u, d.v) && free(d.u, d.v)) return d;
  }
  if (bounded) {
    // Anywhere the view shows, row by row from the top left.
    const double step = r;
    for (double cv = top - edge; cv - edge >= bottom; cv -= step)
      for (double cu = left + edge; cu + edge <= right; cu += step)
        if (free(cu, cv)) return {cu, cv, r};
  }
  return {u, v, r};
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
  // The place is in the file's units; the view works in position units.
  const double radius = AtomRadius(entry.symbol, entry.designation);
  const double file_per_unit = model_.view_size() * kPositionFactor;
  double fx = x, fy = y, fz = z;
  if (atom != 1 || model_.InUse(1)) {
    double u = 0, v = 0;
    ToView(model_.view_dir(), x / file_per_unit, y / file_per_unit, z / file_per_unit, &u, &v);
    const Disc d = PlaceInView(u, v, radius / model_.angstroms_per_unit());
    // The usual place stays in the file's own numbers.
    if (d.u != u || d.v != v) {
      double px = x / file_per_unit, py = y / file_per_unit, pz = z / file_per_unit;
      FromView(model_.view_dir(), d.u, d.v, &px, &py, &pz);
      fx = std::round(px) * file_per_unit;
      fy = std::round(py) * file_per_unit;
      fz = std::round(pz) * file_per_unit;
    }
    placed_.push_back({d.u, d.v, d.r});
  } else {
    placed_.push_back({0, 0, radius / model_.angstroms_per_unit()});
  }
  out += LocationTerm({.atom = atom,
                       .x = fx,
                       .y = fy,
                       .z = fz,
                       .radius = radius,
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
