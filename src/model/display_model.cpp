/*
 * Keeps the state of the displayed model: atom records, bond partners, the next free index, total
 * mass and view settings. Atoms enter through AddAtom at an index the caller gives, while the
 * setters fill in symbol, mass, charge and bond angle. Indices beyond the table are refused, and
 * an AtomBatch gathers those refusals into a single message. Snapshots copy the state out and back
 * together with the symbol list and rotation buttons held by the user interface. The projection
 * methods turn model axes into view axes for the current direction, and MoveAtomTo goes the
 * opposite way.
 */
#include "model/display_model.h"

#include <algorithm>
#include <cstring>

#include "model/element_tables.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {

int16_t AtomAccess::AtomCharge(int /*i*/) const { return 0; }
double AtomAccess::AtomMassKg(int /*i*/) const { return 0.0; }
double AtomAccess::AtomRadiusMetres(int /*i*/) const { return 0.0; }

// Inverts ProjectX and ProjectY: in the back view u = 100 stores pos_x = -100, which ProjectedX
// turns into 100 again. The coordinate along the line of sight is left alone. A sign changed here
// must change there too.
void AtomAccess::MoveAtomTo(int i, int u, int v) {
  AtomRecord& a = model_.Atom(i);
  const auto s = [](int x) { return static_cast<int16_t>(x); };
  switch (model_.view_dir()) {
    case kViewBack:
      a.pos_x = s(-u);
      a.pos_y = s(v);
      break;
    case kViewBottom:
      a.pos_x = s(u);
      a.pos_z = s(v);
      break;
    case kViewFront:
      a.pos_x = s(u);
      a.pos_y = s(v);
      break;
    case kViewLeft:
      a.pos_z = s(-u);
      a.pos_y = s(v);
      break;
    case kViewRight:
      a.pos_z = s(u);
      a.pos_y = s(v);
      break;
    case kViewTop:
      a.pos_x = s(u);
      a.pos_z = s(-v);
      break;
    default:
      break;
  }
  if (model_.on_bonds_changed) model_.on_bonds_changed();
}

// The base class only stores the reference to this object, so passing it before construction is
// finished does no harm. ui_ has to be set before ClearModel, which uses the panel.
DisplayModel::DisplayModel(Ui& ui) : AtomAccess(*this), ui_(ui) {
  ClearModel();
  view_size_ = static_cast<double>(1e-9f);
  time_step_ = static_cast<double>(2e-13f);
  temperature_ = 300;
}

int DisplayModel::AtomCount() const {
  int n = 0;
  while (n + 1 < kMaxAtoms && atoms_[n + 1].radius_x > 0) ++n;
  return n;
}

// Zero gives the plain message without a count; one and more have their own wording.
void DisplayModel::ShowTooManyAtoms(int left_out) {
  std::string text = Tr("Message", "Maximum Number of Atoms exceeded");
  if (left_out == 1) text = Tr("Message", "Maximum Number of Atoms exceeded: 1 atom was left out.");
  if (left_out > 1)
    text = Fill(Tr("Message", "Maximum Number of Atoms exceeded: %1 atoms were left out."),
                {std::to_string(left_out)});
  ui_.MessageBox(Window::kMain, text, "", kMbOk | kMbIconQuestion);
}

// Batches may nest. The enclosing batch's count is put aside in outer_refused_ and counting
// restarts at zero; only the outermost batch resets the maximum.
DisplayModel::AtomBatch::AtomBatch(DisplayModel& model)
    : model_(model), outer_refused_(model.refused_) {
  if (model_.batch_depth_++ == 0) model_.most_refused_ = 0;
  model_.refused_ = 0;
}

DisplayModel::AtomBatch::~AtomBatch() {
  // Takes the largest count of the nested batches, not their sum: 3 refused in an inner batch and
  // 5 in the outer one are reported as 5.
  model_.most_refused_ = std::max(model_.most_refused_, model_.refused_);
  model_.refused_ = outer_refused_;
  // Inner batches end silently; only the outermost one shows a message.
  if (--model_.batch_depth_ > 0) return;
  // One message: the atoms left out, or else that the last record was taken.
  if (model_.most_refused_ > 0) {
    model_.ShowTooManyAtoms(model_.most_refused_);
  } else if (model_.filled_in_batch_) {
    model_.ShowTooManyAtoms(0);
  }
  model_.most_refused_ = 0;
  model_.filled_in_batch_ = false;
}

void DisplayModel::RefuseAtoms(int n) {
  if (n <= 0) return;
  if (batch_depth_ > 0) {
    refused_ += n;
  } else {
    ShowTooManyAtoms(n);
  }
}

// Fills record i, which counts as in use once radius_x is positive. Set the atom's mass first,
// because the total takes whatever the record holds; a freshly cleared record counts as 1.
void DisplayModel::AddAtom(int i, const AtomPlacement& p) {
  if (i < 1 || i >= kMaxAtoms) {
    if (batch_depth_ > 0) {
      ++refused_;
    } else {
      ShowTooManyAtoms(0);
    }
    return;
  }
  AtomRecord& a = atoms_[i];
  a.pos_x = p.pos_x;
  a.pos_y = p.pos_y;
  a.pos_z = p.pos_z;
  a.radius_x = p.radius_x;
  a.radius_y = p.radius_y;
  a.radius_z = p.radius_z;
  a.orient_a = p.orient_a;
  a.orient_b = p.orient_b;
  a.orient_c = p.orient_c;
  a.color = p.color;
  a.group = p.group;
  draw_order_[i] = static_cast<int16_t>(i);
  // The next index only moves up: with next_atom_ at 5, filling record 3 leaves it and filling
  // record 7 makes it 8.
  if (next_atom_ < i + 1) next_atom_ = static_cast<int16_t>(i + 1);
  total_mass_ += a.mass * kAtomicMassKg;
}

void DisplayModel::TakeSnapshot(ModelSnapshot& s) const {
  s.atoms = atoms_;
  s.bonds = bonds_;
  s.group_velocities = group_velocities_;
  s.next_atom = next_atom_;
  s.total_mass = total_mass_;
  s.view_size = view_size_;
  s.time_step = time_step_;
  s.temperature = temperature_;
  s.view_dir = view_dir_;
  s.selected_group = selected_group_;
  s.selected_atom = selected_atom_;
  s.previous_selected_atom = previous_selected_atom_;
  s.bound_left = bound_left_;
  s.bound_right = bound_right_;
  s.bound_top = bound_top_;
  s.bound_bottom = bound_bottom_;
  s.group_center_x = group_center_x;
  s.group_center_y = group_center_y;
  s.group_center_z = group_center_z;
  std::copy(std::begin(draw_order_), std::end(draw_order_), s.draw_order);
  const Controls& colors = ui_.ColorPanel();
  s.symbols.clear();
  for (int i = 0, n = colors.ListCount(kSymbolList); i < n; ++i)
    s.symbols.push_back(colors.ListText(kSymbolList, i));
  s.symbol_selection = colors.ListSelection(kSymbolList);
  const Controls& panel = ui_.Panel();
  // kRotateAll stands unless one of the other two buttons is checked.
  s.rotation = kRotateAll;
  for (int id : {kRotateGroup, kRotateSigma})
    if (panel.GetCheck(id)) s.rotation = id;
}

void DisplayModel::RestoreSnapshot(const ModelSnapshot& s) {
  atoms_ = s.atoms;
  bonds_ = s.bonds;
  group_velocities_ = s.group_velocities;
  next_atom_ = s.next_atom;
  total_mass_ = s.total_mass;
  view_size_ = s.view_size;
  time_step_ = s.time_step;
  temperature_ = s.temperature;
  view_dir_ = s.view_dir;
  selected_group_ = s.selected_group;
  selected_atom_ = s.selected_atom;
  previous_selected_atom_ = s.previous_selected_atom;
  bound_left_ = s.bound_left;
  bound_right_ = s.bound_right;
  bound_top_ = s.bound_top;
  bound_bottom_ = s.bound_bottom;
  group_center_x = s.group_center_x;
  group_center_y = s.group_center_y;
  group_center_z = s.group_center_z;
  std::copy(std::begin(s.draw_order), std::end(s.draw_order), draw_order_);
  Controls& colors = ui_.ColorPanel();
  // The list is emptied and refilled before the selection is set, since the selection is an index
  // into these entries.
  colors.ListReset(kSymbolList);
  for (const std::string& symbol : s.symbols) colors.ListAdd(kSymbolList, symbol);
  colors.ListSetSelection(kSymbolList, s.symbol_selection);
  ui_.Panel().CheckRadioButton(kRotateAll, kRotateSigma, s.rotation);
  // Called last, so the listener finds the restored tables.
  if (on_bonds_changed) on_bonds_changed();
}

// A zero radius takes every record out of use. Symbols, orientations and velocities keep their old
// contents, as do view size, time step and temperature.
void DisplayModel::ClearModel() {
  ui_.Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateAll);
  next_atom_ = 1;
  selected_group_ = selected_atom_ = previous_selected_atom_ = 0;
  total_mass_ = 0;
  for (auto& row : bonds_) row.fill(BondSlot{});
  for (int i = 0; i < kMaxAtoms; ++i) {
    AtomRecord& a = atoms_[i];
    a.pos_x = a.pos_y = a.pos_z = 0;
    a.radius_x = a.radius_y = a.radius_z = 0;
    a.bond_angle = 0;
    a.charge = 0;
    a.color = 0;
    a.group = 0;
    a.mass = 1;
    draw_order_[i] = -1;
  }
  draw_order_[kMaxAtoms] = -1;
  if (on_clear) on_clear();
}

// Going from 510 to 511 is silent; a further step reaches 512, is set back to 511 and is reported,
// at once or when the batch ends.
void DisplayModel::AdvanceNextAtom() {
  ++next_atom_;
  if (next_atom_ >= kMaxAtoms) {
    next_atom_ = kMaxAtoms - 1;
    if (batch_depth_ > 0) {
      filled_in_batch_ = true;
    } else {
      ShowTooManyAtoms(0);
    }
  }
}

void DisplayModel::SetViewSize(double metres) {
  view_size_ = metres;
  // Clearing leaves view_size_ alone, so the new size is already in place when the work file is
  // reloaded.
  ClearModel();
  if (reload_work_file) reload_work_file();
  ui_.RepaintView();
}

void DisplayModel::SetSymbol(int i, std::string_view text) {
  // Four characters at most, so the fifth byte stays zero and ends the string.
  const size_t n = std::min<size_t>(text.size(), 4);
  std::memset(atoms_[i].symbol, 0, sizeof atoms_[i].symbol);
  std::memcpy(atoms_[i].symbol, text.data(), n);
  const std::string symbol(atoms_[i].symbol);
  if (symbol.empty()) return;
  Controls& colors = ui_.ColorPanel();
  if (colors.ListFind(kSymbolList, symbol) < 0) {
    colors.ListAdd(kSymbolList, symbol);
    colors.ListSetSelection(kSymbolList, 0);
  }
}

void DisplayModel::SetMassFromSymbol(int i, std::string_view symbol) {
  atoms_[i].mass = static_cast<int16_t>(ElementMass(symbol));
}

void DisplayModel::SetBondAngleFromOrbital(int i, std::string_view orbital_name) {
  const float angle = BondAngle(orbital_name);
  // A zero angle leaves the one set earlier.
  if (angle != 0) atoms_[i].bond_angle = angle;
}

// Reads the charge from a name containing "ion": "ion 2-" gives -2, and without a minus sign the
// charge is positive. A name without a digit from 1 to 8 changes nothing; with several, the
// largest wins because it is tried last.
void DisplayModel::SetChargeFromOrbital(int i, std::string_view name) {
  if (name.find("ion") == std::string_view::npos) return;
  const int sign = name.find('-') != std::string_view::npos ? -1 : 1;
  for (char d = '1'; d <= '8'; ++d) {
    if (name.find(d) != std::string_view::npos)
      atoms_[i].charge = static_cast<int16_t>(sign * (d - '0'));
  }
}

// Updates only the row of atom i, so the partner's row needs its own call. Naming a partner again
// raises the order: two calls with 7 leave one slot with order 2. When all slots hold other
// partners, the bond is not recorded.
void DisplayModel::AddBondPartner(int i, int partner) {
  if (partner == 0) return;
  for (BondSlot& slot : bonds_[i]) {
    if (slot.partner == 0 || slot.partner == partner) {
      slot.partner = static_cast<int16_t>(partner);
      slot.order = static_cast<int16_t>(slot.order + 1);
      return;
    }
  }
}

int16_t DisplayModel::BondOrder(int i, int partner) const {
  for (const BondSlot& slot : bonds_[i]) {
    if (slot.partner == partner) return slot.order;
  }
  return 0;
}

// Ids from 1000 up are passed over: groups 2, 5 and 1003 give 6, and an empty model gives 1.
int16_t DisplayModel::NextGroupId() const {
  int16_t largest = 0;
  for (int i = 1; InUse(i); ++i) {
    if (atoms_[i].group < 1000 && atoms_[i].group > largest) largest = atoms_[i].group;
  }
  return static_cast<int16_t>(largest + 1);
}

void DisplayModel::ApplyElementColors() {
  for (int i = 1; InUse(i); ++i) {
    // A colour with its top bit set is kept; the others are replaced by the element's default.
    if ((static_cast<uint16_t>(atoms_[i].color) & 0x8000) == 0)
      atoms_[i].color = DefaultColor(atoms_[i].symbol);
  }
}

void DisplayModel::SetColorForSymbol(std::string_view symbol, int16_t color) {
  for (int i = 1; InUse(i); ++i) {
    if (symbol == atoms_[i].symbol) atoms_[i].color = color;
  }
}

int16_t DisplayModel::ColorOfSymbol(std::string_view symbol) const {
  // The last atom of the symbol gives it: searched from the end, as this
  // runs at every reload.
  int end = 1;
  while (InUse(end)) ++end;
  for (int i = end - 1; i >= 1; --i) {
    const AtomRecord& a = atoms_[i];
    if (symbol == std::string_view(a.symbol, strnlen(a.symbol, sizeof a.symbol))) return a.color;
  }
  return 31;
}

// Replaces the running sum kept by AddAtom with one taken from the element table, not from the
// 16-bit masses in the records.
void DisplayModel::RecomputeTotalMass() {
  double sum = 0;
  for (int i = 1; InUse(i); ++i) sum += ElementMass(atoms_[i].symbol) * kAtomicMassKg;
  total_mass_ = sum;
}

// Here a is the model's x and b its z; in ProjectY a is y and b is z.
double DisplayModel::ProjectX(double a, double b) const {
  switch (view_dir_) {
    case kViewBack:
      return -a;
    case kViewLeft:
      return -b;
    case kViewRight:
      return b;
    case kViewFront:
    case kViewBottom:
    case kViewTop:
      return a;
    default:
      return 0;
  }
}

double DisplayModel::ProjectY(double a, double b) const {
  switch (view_dir_) {
    case kViewBottom:
      return b;
    case kViewTop:
      return -b;
    case kViewBack:
    case kViewFront:
    case kViewLeft:
    case kViewRight:
      return a;
    default:
      return 0;
  }
}

// Uses the axis the view does not show, with opposite signs for opposite views: pos_z = 40 gives
// 40 from the front and -40 from the back.
int16_t DisplayModel::Depth(int i) const {
  const AtomRecord& a = atoms_[i];
  int d;
  switch (view_dir_) {
    case kViewBack:
      d = -a.pos_z;
      break;
    case kViewBottom:
      d = a.pos_y;
      break;
    case kViewFront:
      d = a.pos_z;
      break;
    case kViewLeft:
      d = -a.pos_x;
      break;
    case kViewRight:
      d = a.pos_x;
      break;
    case kViewTop:
      d = -a.pos_y;
      break;
    default:
      d = 0;
  }
  return static_cast<int16_t>(d);
}

int DisplayModel::ProjectedX(int i) const {
  return static_cast<int>(ProjectX(atoms_[i].pos_x, atoms_[i].pos_z));
}

int DisplayModel::ProjectedY(int i) const {
  return static_cast<int>(ProjectY(atoms_[i].pos_y, atoms_[i].pos_z));
}

}  // namespace wkalv
