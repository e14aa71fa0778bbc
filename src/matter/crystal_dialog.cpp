#include "matter/crystal_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "persistence/terms.h"
#include "persistence/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {
namespace {

constexpr double kDegreesPerRadian = 57.2957795130823;
// Cell units to metres on the short line: a cell of size 1 spans -5e-9..5e-9.
constexpr double kHalfCellMetres = 5e-9;

// List ids by site, in the order of the stored selections.
constexpr int kListIds[kCrystalLists] = {kCrCenterList, kCrCornerList, kCrFaceList, kCrEdgeList,
                                         kCrIon1List,   kCrIon2List,   kCrIon3List, kCrIon4List};
// The order OK writes the sites in.
constexpr int kWriteOrder[kCrystalLists] = {kSiteCenter,   kSiteCorner,  kSiteEdge,
                                            kSiteFace,     kSiteIon1,    kSiteIon1 + 1,
                                            kSiteIon1 + 2, kSiteIon1 + 3};

struct Site {
  int k1, k2, k3;
};
constexpr Site kCenterSites[] = {{0, 0, 0}};
constexpr Site kCornerSites[] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                 {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
constexpr Site kEdgeSites[] = {{1, 1, 0},  {-1, 1, 0}, {1, -1, 0},  {-1, -1, 0},
                               {-1, 0, 1}, {1, 0, 1},  {-1, 0, -1}, {1, 0, -1},
                               {0, 1, 1},  {0, 1, -1}, {0, -1, 1},  {0, -1, -1}};
constexpr Site kFaceSites[] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

float StepOf(int row) { return row == 1 ? 1.0f : 0.05f; }

std::string Shown(float v) { return FormatG(v, 3); }

// "Na 1 " -> symbol "Na", charge "1".
struct IonItem {
  std::string symbol;
  std::string charge;
};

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

double ItemRadius(const IonItem& item) { return AtomRadius(item.symbol, item.charge); }

// The selected item's radius, or 0 when the list has no selection.
double SelectedRadius(Controls& dlg, int site) {
  const int list = kListIds[site];
  const int index = dlg.ListSelection(list);
  if (index < 0) return 0;
  return ItemRadius(SplitItem(dlg.ListText(list, index)));
}

}  // namespace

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
  // Taller than the old 297 x 187 by the two read-out lines under the lists.
  DialogTemplate t =
      DialogFrame(kCrystalTemplate, "", WKALV_TR_NOOP("Dialog", "Crystal"), 8, 19, 297, 209);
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
  c.push_back({ControlKind::kStatic, kCrReadout, "", 4, 188, 289, 18, kFlagLeft});
  return t;
}

CrystalDialog::CrystalDialog(DisplayModel& model, DataFile& data_file, Ui& ui,
                             DocumentState& document)
    : model_(model), data_file_(data_file), ui_(ui), document_(document) {
  ResetValues();
}

void CrystalDialog::ResetValues() {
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
  return cell;
}

void CrystalDialog::ShowReadout(Controls& dlg) {
  dlg.SetText(kCrReadout, DescribeCellReadout(ComputeCellReadout(CellFromControls(dlg))));
}

bool CrystalDialog::ModelIsBuiltCell() const {
  if (!built_cell_ || model_.AtomCount() != static_cast<int>(built_symbols_.size())) return false;
  for (size_t i = 0; i < built_symbols_.size(); ++i) {
    const AtomRecord& r = model_.Atom(static_cast<int>(i) + 1);
    if (std::string_view(r.symbol, strnlen(r.symbol, sizeof r.symbol)) != built_symbols_[i])
      return false;
  }
  return true;
}

void CrystalDialog::OnCommand(int id, int code, Controls& dlg) {
  const int offset = id - CrystalEditId(0, 0);
  const bool in_rows = offset >= 0 && offset < 10 * kCrystalRows && offset % 10 < 9;
  if (in_rows && offset % 10 % 3 == 0) {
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

void CrystalDialog::Step(int button, Controls& dlg) {
  const int offset = button - CrystalEditId(0, 0);
  const bool up = offset % 10 % 3 == 1;
  const int edit = button - (up ? 1 : 2);
  float v = static_cast<float>(ParseDouble(dlg.GetText(edit)));
  const float step = StepOf(offset / 10);
  v = up ? v + step : v - step;
  if (v < 0) v = 0;
  dlg.SetText(edit, Shown(v));
  ShowReadout(dlg);
}

void CrystalDialog::Size(Controls& dlg) {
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
  const CellReadout built = ComputeCellReadout(CellFromControls(dlg));

  CursorSet cursors(ui_);
  cursors.ShowWaitCursor();
  // The cell replaces the model, in one write through the other work file as
  // every change goes: a folder that refuses it keeps the model as it was,
  // and the model it replaces stays behind for Undo.
  WorkChange change(data_file_, &document_);
  // The model on screen, moved atoms included, is the version an Undo gives back.
  data_file_.StorePositions();
  next_atom_number_ = 1;
  std::string cell;
  for (int site : kWriteOrder) {
    if (selections_[site] < 0) continue;
    const IonItem item = SplitItem(dlg.ListText(kListIds[site], selections_[site]));
    const double radius = ItemRadius(item);
    const int16_t color = DefaultColor(item.symbol);
    std::string lines;
    const auto write = [&](const Site* first, const Site* last) {
      for (const Site* s = first; s != last; ++s)
        WriteLatticeAtom(s->k1, s->k2, s->k3, radius, color, item.symbol, lines);
    };
    switch (site) {
      case kSiteCenter:
        write(std::begin(kCenterSites), std::end(kCenterSites));
        break;
      case kSiteCorner:
        write(std::begin(kCornerSites), std::end(kCornerSites));
        break;
      case kSiteEdge:
        write(std::begin(kEdgeSites), std::end(kEdgeSites));
        break;
      case kSiteFace:
        write(std::begin(kFaceSites), std::end(kFaceSites));
        break;
      default: {
        const int ion = site - kSiteIon1;
        const auto k = [&](int axis) { return 2.0 * value(2 + ion, axis) - 1.0; };
        WriteLatticeAtom(k(0), k(1), k(2), radius, color, item.symbol, lines);
        break;
      }
    }
    cell += lines;
  }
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

void CrystalDialog::WriteLatticeAtom(double k1, double k2, double k3, double radius, int16_t color,
                                     std::string_view symbol, std::string& out) {
  const double sx = value(0, 0) * kHalfCellMetres;
  const double sy = value(0, 1) * kHalfCellMetres;
  const double sz = value(0, 2) * kHalfCellMetres;
  const double alpha = value(1, 0) / kDegreesPerRadian;
  const double beta = value(1, 1) / kDegreesPerRadian;
  const double gamma = value(1, 2) / kDegreesPerRadian;
  const double c1 = k1 + 1, c2 = k2 + 1, c3 = k3 + 1;
  const double w = c2 * std::cos(alpha) + c3;
  const double u = w * std::cos(beta) + c1;
  const double x = (u * std::sin(gamma) - 1) * sx;
  const double y = (u * std::cos(gamma) + c2 * std::sin(alpha) - 1) * sy;
  const double z = (w * std::sin(beta) - 1) * sz;
  // The cell's lines carry no group: every ion reads back in group 0.
  out += ShortLine({.atom = next_atom_number_,
                    .x = x,
                    .y = y,
                    .z = z,
                    .radius = radius * 1e-8,
                    .color = color,
                    .symbol = symbol});
  out += '\n';
  ++next_atom_number_;
}

}  // namespace wkalv
