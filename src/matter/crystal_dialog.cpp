#include "matter/crystal_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "matter/cell_file.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "persistence/terms.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {
namespace {

// Ångström to the short line's metres: a cell of size 1 spans -5e-9..5e-9.
constexpr double kMetresPerAngstrom = 1e-8;

// List ids by site, in the order of the stored selections.
constexpr int kListIds[kCrystalLists] = {kCrCenterList, kCrCornerList, kCrFaceList, kCrEdgeList,
                                         kCrIon1List,   kCrIon2List,   kCrIon3List, kCrIon4List};
// Row 1 holds the angles and moves by a whole degree; sizes and fractional positions move by 0.05.
float StepOf(int row) { return row == 1 ? 1.0f : 0.05f; }

std::string Shown(float v) { return FormatG(v, 3); }
// SIZE's edges keep five digits, so that OK builds ions that touch.
std::string ShownSize(float v) { return FormatG(v, 5); }

// "Na 1 " -> symbol "Na", charge "1".
struct IonItem {
  std::string symbol;
  std::string charge;
};

// Leading and repeated spaces are skipped. A text with fewer than two words leaves the missing
// part empty.
IonItem SplitItem(std::string_view text) {
  std::string words[2];
  size_t i = 0;
  for (std::string& word : words) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    word = text.substr(start, i - start);
  }
  return {words[0], words[1]};
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

double ItemRadius(const IonItem& item) { return AtomRadius(item.symbol, item.charge); }

// The selected item's radius, or 0 when the list has no selection.
double SelectedRadius(Controls& dlg, int site) {
  const int list = kListIds[site];
  const int index = dlg.ListSelection(list);
  if (index < 0) return 0;
  return ItemRadius(SplitItem(dlg.ListText(list, index)));
}

}  // namespace

// The largest term decides the size. An empty site comes in with radius 0: with a face ion of
// radius 1.8 alone, the face sum gives 2.55 and the face term 2.828427 * 1.8 = 5.09 wins. With no
// ion on any fixed site the result is 0.
float FitCellSize(double r_edge, double r_face, double r_corner, double r_center) {
  const float edge = static_cast<float>(r_edge) * 1e-8f;
  const float face = static_cast<float>(r_face) * 1e-8f;
  const float corner = static_cast<float>(r_corner) * 1e-8f;
  const float center = static_cast<float>(r_center) * 1e-8f;
  const float terms[] = {
      corner + edge,                   // corner and edge-centre ions touch along the edge
      (corner + face) / 0.70710678f,   // corner and face-centre ions across the face
      (corner + center) / 0.8660254f,  // corner and body-centre ions along the diagonal
      2.828427f * corner,
      2.828427f * edge,
      2.828427f * face,
  };
  return *std::max_element(std::begin(terms), std::end(terms)) * 1e8f;
}

DialogTemplate CrystalTemplate() {
  // Taller than the old 297 x 187 by the read-out lines under the lists.
  DialogTemplate t =
      DialogFrame(kCrystalTemplate, "", WKALV_TR_NOOP("Dialog", "Crystal"), 8, 19, 297, 245);
  auto& c = t.controls;
  const char* axes[] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis)
    c.push_back({ControlKind::kStatic, -1, axes[axis], 48 + 52 * axis, 4, 30, 8, kFlagCenter});
  const char* row_labels[kCrystalRows] = {
      WKALV_TR_NOOP("Dialog", "Cell Size"), WKALV_TR_NOOP("Dialog", "Cell Angle"),
      WKALV_TR_NOOP("Dialog", "Position"),  WKALV_TR_NOOP("Dialog", "Position"),
      WKALV_TR_NOOP("Dialog", "Position"),  WKALV_TR_NOOP("Dialog", "Position")};
  const char* initial[kCrystalRows] = {"1.00", "90", "0.25", "0.25", "0.75", "0.75"};
  for (int row = 0; row < kCrystalRows; ++row) {
    const int y = 14 + 14 * row;
    c.push_back({ControlKind::kStatic, -1, row_labels[row], 4, y + 2, 42, 8, kFlagLeft});
    for (int axis = 0; axis < 3; ++axis) {
      const int id = CrystalEditId(row, axis);
      const int x = 48 + 52 * axis;
      c.push_back(
          {ControlKind::kEdit, id, initial[row], x, y, 30, 12, kFlagBorder | kFlagAutoHScroll});
      c.push_back({ControlKind::kPushButton, id + 1, "+", x + 31, y, 10, 12});
      // The "-" beside the first free site's X has always been blank.
      const char* minus = id + 2 == 122 ? "" : "-";
      c.push_back({ControlKind::kPushButton, id + 2, minus, x + 41, y, 10, 12});
    }
  }
  c.push_back({ControlKind::kPushButton, kCrOk, "OK", 214, 14, 40, 14});
  c.push_back(
      {ControlKind::kPushButton, kCrSize, WKALV_TR_NOOP("Dialog", "SIZE"), 214, 32, 40, 14});
  c.push_back(
      {ControlKind::kPushButton, kCrClear, WKALV_TR_NOOP("Dialog", "CLEAR"), 214, 50, 40, 14});
  c.push_back(
      {ControlKind::kPushButton, kCrCancel, WKALV_TR_NOOP("Dialog", "CANCEL"), 214, 68, 40, 14});
  // Two lines high: the column is too narrow for the words on one.
  c.push_back({ControlKind::kStatic, -1, WKALV_TR_NOOP("Dialog", "Space group"), 257, 14, 38, 16,
               kFlagLeft});
  c.push_back(
      {ControlKind::kEdit, kCrSpaceGroup, "", 257, 32, 36, 12, kFlagBorder | kFlagAutoHScroll});
  struct ListPlace {
    int id;
    const char* caption;
  };
  const ListPlace lists[kCrystalLists] = {
      {kCrCenterList, WKALV_TR_NOOP("Dialog", "Center Ion")},
      {kCrCornerList, WKALV_TR_NOOP("Dialog", "Corner Ion")},
      {kCrEdgeList, WKALV_TR_NOOP("Dialog", "Edge Ion")},
      {kCrFaceList, WKALV_TR_NOOP("Dialog", "Face Ion")},
      {kCrIon1List, WKALV_TR_NOOP("Dialog", "Ion #1")},
      {kCrIon2List, WKALV_TR_NOOP("Dialog", "Ion #2")},
      {kCrIon3List, WKALV_TR_NOOP("Dialog", "Ion #3")},
      {kCrIon4List, WKALV_TR_NOOP("Dialog", "Ion #4")},
  };
  for (int i = 0; i < kCrystalLists; ++i) {
    const int x = 4 + 73 * (i % 4);
    const int y = i < 4 ? 102 : 145;
    c.push_back({ControlKind::kStatic, -1, lists[i].caption, x, y, 70, 8, kFlagLeft});
    // The lists tell their selection changes, so the read-out follows them.
    c.push_back({ControlKind::kListBox, lists[i].id, "", x, y + 9, 70, 30,
                 kFlagBorder | kFlagVScroll | kFlagNotify});
  }
  c.push_back({ControlKind::kStatic, kCrReadout, "", 4, 188, 289, 54, kFlagLeft});
  return t;
}

CrystalDialog::CrystalDialog(DisplayModel& model, DataFile& data_file, Ui& ui,
                             DocumentState& document)
    : model_(model), data_file_(data_file), ui_(ui), document_(document) {
  ResetValues();
}

void CrystalDialog::ResetValues() {
  space_group_.clear();
  for (int axis = 0; axis < 3; ++axis) {
    values_[axis] = 1;
    values_[3 + axis] = 90;
  }
  std::fill(values_.begin() + 6, values_.end(), 0.0f);
  selections_.fill(-1);
}

void CrystalDialog::OnInitDialog(Controls& dlg) {
  replaced_model_ = false;
  for (int row = 0; row < kCrystalRows; ++row) {
    for (int axis = 0; axis < 3; ++axis)
      dlg.SetText(CrystalEditId(row, axis), Shown(value(row, axis)));
  }
  std::vector<std::string> items;
  for (int e = 1; e <= 99; ++e) {
    const std::string list = IonList(e);
    if (list == "No Ions") continue;
    std::string_view charges = list;
    while (!charges.empty()) {
      const size_t comma = charges.find(',');
      const std::string_view q = charges.substr(0, comma);
      if (!q.empty()) items.push_back(std::string(ElementSymbols[e]) + " " + std::string(q) + " ");
      if (comma == std::string_view::npos) break;
      charges.remove_prefix(comma + 1);
    }
  }
  dlg.SetText(kCrSpaceGroup, space_group_);
  for (int site = 0; site < kCrystalLists; ++site) {
    const int list = kListIds[site];
    dlg.ListReset(list);
    for (const std::string& item : items) dlg.ListAdd(list, item);
    dlg.ListSetSelection(list, selections_[site]);
  }
  ShowReadout(dlg);
}

CellSpec CrystalDialog::CellFromControls(Controls& dlg) const {
  CellSpec cell;
  for (int axis = 0; axis < 3; ++axis) {
    cell.edges[axis] = static_cast<float>(ParseDouble(dlg.GetText(CrystalEditId(0, axis))));
    cell.angles[axis] = static_cast<float>(ParseDouble(dlg.GetText(CrystalEditId(1, axis))));
    for (int ion = 0; ion < 4; ++ion)
      cell.positions[ion][axis] =
          static_cast<float>(ParseDouble(dlg.GetText(CrystalEditId(2 + ion, axis))));
  }
  for (int site = 0; site < kCrystalLists; ++site) {
    const int index = dlg.ListSelection(kListIds[site]);
    if (index < 0) continue;
    const IonItem item = SplitItem(dlg.ListText(kListIds[site], index));
    cell.symbols[site] = item.symbol;
    cell.charges[site] = static_cast<int>(ParseLong(item.charge));
  }
  cell.space_group = Trimmed(dlg.GetText(kCrSpaceGroup));
  return cell;
}

void CrystalDialog::ShowReadout(Controls& dlg) {
  const CellSpec cell = CellFromControls(dlg);
  const CellReadout readout = ComputeCellReadout(cell);
  std::string text = DescribeCellReadout(readout);
  // Which ions SIZE makes touch, and how far they are from it now.
  if (readout.error.empty() && readout.closest) {
    if (const auto touching = SizeForTouchingIons(cell)) {
      text += "\n" + Fill(Tr("Crystal", "Closest: %1 at %2 Å; their radii add up to %3 Å."),
                          {touching->pair, Format("%.3f", readout.closest->distance),
                           Format("%.3f", touching->distance)});
    }
  }
  dlg.SetText(kCrReadout, text);
}

// Compares the number of atoms and their symbols in order, not their positions. A cell whose atoms
// were only moved still counts as the built one, while an added, deleted or exchanged atom ends
// that.
bool CrystalDialog::ModelIsBuiltCell() const {
  if (!built_cell_ || model_.AtomCount() != static_cast<int>(built_symbols_.size())) return false;
  for (size_t i = 0; i < built_symbols_.size(); ++i) {
    const AtomRecord& r = model_.Atom(static_cast<int>(i) + 1);
    // strnlen stops at the end of the array, so a symbol that fills it without a closing zero is
    // read correctly.
    if (std::string_view(r.symbol, strnlen(r.symbol, sizeof r.symbol)) != built_symbols_[i])
      return false;
  }
  return true;
}

void CrystalDialog::OnCommand(int id, int code, Controls& dlg) {
  const int offset = id - CrystalEditId(0, 0);
  const bool in_rows = offset >= 0 && offset < 10 * kCrystalRows && offset % 10 < 9;
  if ((in_rows && offset % 10 % 3 == 0) || id == kCrSpaceGroup) {
    if (code == kEnChange) ShowReadout(dlg);
  } else if (std::find(std::begin(kListIds), std::end(kListIds), id) != std::end(kListIds)) {
    if (code == kLbnSelChange) ShowReadout(dlg);
  } else if (in_rows) {
    Step(id, dlg);
  } else if (id == kCrSize) {
    Size(dlg);
  } else if (id == kCrClear) {
    Clear(dlg);
  } else if (id == kCrCancel) {
    dlg.EndDialog(1);
  } else if (id == kCrOk) {
    Ok(dlg);
  }
}

// Starts from the text in the field, so a number typed by hand is stepped too. Only the text
// changes here; values_ waits for Ok.
void CrystalDialog::Step(int button, Controls& dlg) {
  const int offset = button - CrystalEditId(0, 0);
  const bool up = offset % 10 % 3 == 1;
  const int edit = button - (up ? 1 : 2);
  float v = static_cast<float>(ParseDouble(dlg.GetText(edit)));
  const float step = StepOf(offset / 10);
  v = up ? v + step : v - step;
  // Stepping down stops at 0, though a typed number is not limited here.
  if (v < 0) v = 0;
  dlg.SetText(edit, Shown(v));
  ShowReadout(dlg);
}

void CrystalDialog::Size(Controls& dlg) {
  // The closest cation and anion of the crystal touch, the edges keeping
  // their proportions; a cell without both keeps the old rule of thumb.
  if (const auto touching = SizeForTouchingIons(CellFromControls(dlg))) {
    for (int axis = 0; axis < 3; ++axis) {
      values_[axis] = static_cast<float>(touching->edges[axis]);
      dlg.SetText(CrystalEditId(0, axis), ShownSize(values_[axis]));
    }
    ShowReadout(dlg);
    return;
  }
  const float size =
      FitCellSize(SelectedRadius(dlg, kSiteEdge), SelectedRadius(dlg, kSiteFace),
                  SelectedRadius(dlg, kSiteCorner), SelectedRadius(dlg, kSiteCenter));
  for (int axis = 0; axis < 3; ++axis) {
    values_[axis] = size;
    dlg.SetText(CrystalEditId(0, axis), Shown(size));
  }
  ShowReadout(dlg);
}

void CrystalDialog::Clear(Controls& dlg) {
  ResetValues();
  for (int axis = 0; axis < 3; ++axis) {
    dlg.SetText(CrystalEditId(0, axis), "1.0");
    dlg.SetText(CrystalEditId(1, axis), "90");
    for (int row = 2; row < kCrystalRows; ++row) dlg.SetText(CrystalEditId(row, axis), "0");
  }
  for (int list : kListIds) dlg.ListSetSelection(list, -1);
  dlg.SetText(kCrSpaceGroup, "");
  ShowReadout(dlg);
}

void CrystalDialog::Ok(Controls& dlg) {
  for (int row = 0; row < kCrystalRows; ++row) {
    for (int axis = 0; axis < 3; ++axis)
      values_[row * 3 + axis] =
          static_cast<float>(ParseDouble(dlg.GetText(CrystalEditId(row, axis))));
  }
  for (int site = 0; site < kCrystalLists; ++site)
    selections_[site] = static_cast<int16_t>(dlg.ListSelection(kListIds[site]));
  const CellSpec spec = CellFromControls(dlg);
  const CellReadout built = ComputeCellReadout(spec);

  CursorSet cursors(ui_);
  cursors.ShowWaitCursor();
  // The cell replaces the model, in one write through the other work file as
  // every change goes: a folder that refuses it keeps the model as it was,
  // and the model it replaces stays behind for Undo.
  WorkChange change(data_file_, &document_);
  // The model on screen, moved atoms included, is the version an Undo gives back.
  data_file_.StorePositions();
  next_atom_number_ = 1;
  space_group_ = spec.space_group;
  const std::optional<Lattice> lattice = StandardLattice(spec.edges, spec.angles);
  std::string cell;
  const std::vector<BuiltIon> ions = CellIons(spec);
  for (const BuiltIon& b : ions) {
    const IonItem item = SplitItem(dlg.ListText(kListIds[b.site], selections_[b.site]));
    WriteLatticeAtom(lattice, b.ion.frac, ItemRadius(item), DefaultColor(item.symbol), item.symbol,
                     b.ion.charge, cell);
  }
  // The cell's frame after its ions (a file still begins with an atom), so
  // that the crystal is known again after Save and Open.
  if (lattice && !ions.empty()) cell += CellLine({spec.edges, spec.angles}) + "\n";
  const bool written = data_file_.ReplaceWorkFile(cell);
  cursors.RestoreCursor();
  if (!written) {
    dlg.EndDialog(1);
    return;
  }

  model_.ClearModel();
  data_file_.LoadWorkFile();
  // What was built, to know the cell while the model on screen is still it.
  built_cell_ = built;
  built_spec_ = spec;
  built_symbols_.clear();
  for (int i = 1; i <= model_.AtomCount(); ++i) {
    const AtomRecord& r = model_.Atom(i);
    built_symbols_.emplace_back(r.symbol, strnlen(r.symbol, sizeof r.symbol));
  }
  ui_.RepaintView();
  // The cell is in no file yet: Save must ask for a name rather than write
  // it over the file the previous model came from.
  document_.modified = true;
  document_.current_file_name.clear();
  replaced_model_ = true;
  dlg.EndDialog(1);
}

void CrystalDialog::WriteLatticeAtom(const std::optional<Lattice>& lattice, const Vec3& frac,
                                     double radius, int16_t color, std::string_view symbol,
                                     int charge, std::string& out) {
  // The cell's centre is the origin. Angles that close no cell keep the
  // edges square, as the read-out says.
  const Vec3 centred{frac[0] - 0.5, frac[1] - 0.5, frac[2] - 0.5};
  Vec3 p;
  if (lattice) {
    p = lattice->ToCartesian(centred);
  } else {
    for (int axis = 0; axis < 3; ++axis) p[axis] = centred[axis] * value(0, axis);
  }
  // The cell's lines carry no group: every ion reads back in group 0.
  out += ShortLine({.atom = next_atom_number_,
                    .x = p[0] * kMetresPerAngstrom,
                    .y = p[1] * kMetresPerAngstrom,
                    .z = p[2] * kMetresPerAngstrom,
                    .radius = radius * kMetresPerAngstrom,
                    .color = color,
                    .symbol = symbol,
                    .charge = charge});
  out += '\n';
  ++next_atom_number_;
}

}  // namespace wkalv
