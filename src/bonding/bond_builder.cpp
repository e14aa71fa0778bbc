#include "bonding/bond_builder.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "bonding/bond_line.h"
#include "bonding/lobe_table.h"
#include "bonding/measure.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "model/thermal.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

constexpr double kHalfTurn = 3.14159265;
constexpr double kAmuPerKg = 6.0220648e+26;
// Significant digits of a mass, as in the mass read-out.
constexpr int kMassDigits = 5;

bool Has(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

// Truncates toward zero into a 16-bit field, wrapping as the fields do.
// Values without an integer (a NaN, an infinity) give 0.
int16_t TruncWrap16(double v) {
  if (!std::isfinite(v)) return 0;
  const double wrapped = std::fmod(std::trunc(v), 65536.0);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(wrapped)));
}

int16_t Wrap16(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

Orientation FrameOf(const AtomRecord& r) { return {r.orient_a, r.orient_b, r.orient_c}; }

void SetFrame(AtomRecord& r, const Orientation& o) {
  r.orient_a = o.a;
  r.orient_b = o.b;
  r.orient_c = o.c;
}

Vector3 PositionOf(const AtomRecord& r) { return {1.0 * r.pos_x, 1.0 * r.pos_y, 1.0 * r.pos_z}; }

// A ring partner's lobe is closed up toward the smaller ring.
double RingShift(std::string_view target, std::string_view moving) {
  const bool open_sp2 = Has(target, "sp2") && !Has(target, "_");
  double s = 0;
  if (Has(target, "_6") && Has(moving, "_5")) s = -0.25;
  if (open_sp2 && Has(moving, "_5")) s = -0.25;
  if (Has(target, "_6") && Has(moving, "_4")) s = -0.5;
  if (open_sp2 && Has(moving, "_4")) s = -0.5;
  return s;
}

const char* OrderSuffix(int order) {
  switch (order) {
    case 2:
      return " (2nd bond) -> ";
    case 3:
      return " (3nd bond) -> ";
    default:
      return " -> ";
  }
}

// The energy the new bond adds: a higher order adds what it has beyond the
// order below it. The tables give an unlisted double or triple bond the single
// value, so such a step adds nothing.
int BondStepEnergy(std::string_view target, std::string_view moving, int order) {
  if (order <= 1) return BondEnergy(target, moving, 1);
  return BondEnergy(target, moving, order) - BondEnergy(target, moving, order - 1);
}

}  // namespace

BondBuilder::BondBuilder(DisplayModel& model, DataFile& data_file, Ui& ui, DocumentState& document)
    : AtomAccess(model),
      data_file_(data_file),
      ui_(ui),
      document_(document),
      cursors_(ui),
      selection_dialog_(model, ui, document, attempt_),
      info_dialog_(*this) {}

int16_t BondBuilder::AtomCharge(int i) const { return model_.Atom(i).charge; }

double BondBuilder::AtomMassKg(int i) const { return model_.Atom(i).mass * kAtomicMassKg; }

double BondBuilder::AtomRadiusMetres(int i) const {
  return model_.Atom(i).radius_x * model_.view_size() / 100;
}

Vector3 BondBuilder::FreeSide(int atom, bool average) const {
  const AtomRecord& r = model_.Atom(atom);
  Vector3 sum;
  int n = 0;
  for (int slot = 0; slot < kBondSlots; ++slot) {
    const int p = model_.BondPartner(atom, slot);
    if (p <= 0 || p >= kMaxAtoms) continue;
    const AtomRecord& q = model_.Atom(p);
    const float dx = static_cast<float>(q.pos_x - r.pos_x);
    const float dy = static_cast<float>(q.pos_y - r.pos_y);
    const float dz = static_cast<float>(q.pos_z - r.pos_z);
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A partner on the atom's own spot gives no direction; it is left out.
    if (!(length > 0)) continue;
    sum = sum + Vector3{dx / length, dy / length, dz / length};
    ++n;
  }
  if (n == 0) return {};
  if (average) sum = sum * (1.0 / n);
  return -sum;
}

void BondBuilder::MoveGroupOntoTarget(int a, int b, bool hydrogen) {
  const int16_t g = model_.Atom(a).group;
  // Group 0 holds every loose atom, not a rigid body: then only a moves.
  const auto in_body = [&](int i) { return g != 0 ? model_.Atom(i).group == g : i == a; };
  const AtomRecord& ra = model_.Atom(a);
  const int a0x = ra.pos_x, a0y = ra.pos_y, a0z = ra.pos_z;

  for (int i = 1; model_.InUse(i); ++i) {
    if (!in_body(i)) continue;
    AtomRecord& r = model_.Atom(i);
    r.pos_x = Wrap16(r.pos_x - a0x);
    r.pos_y = Wrap16(r.pos_y - a0y);
    r.pos_z = Wrap16(r.pos_z - a0z);
  }

  const Orientation turn = OrientationFromVectors(moving_lobe_, target_lobe_);
  Vector3 own_lobe = moving_lobe_;
  if (hydrogen) own_lobe.x = -own_lobe.x;
  for (int i = 1; model_.InUse(i); ++i) {
    if (!in_body(i)) continue;
    AtomRecord& r = model_.Atom(i);
    Vector3 v = -PositionOf(r);
    ApplyOrientation(turn, v);
    r.pos_x = TruncWrap16(v.x);
    r.pos_y = TruncWrap16(v.y);
    r.pos_z = TruncWrap16(v.z);
    Vector3 w = moving_lobe_;
    ApplyOrientation(FrameOf(r), w);
    ApplyOrientation(turn, w);
    SetFrame(r, OrientationFromVectors(own_lobe, w));
  }

  const int16_t dx = TruncWrap16(a0x - placement_point_.x);
  const int16_t dy = TruncWrap16(a0y - placement_point_.y);
  const int16_t dz = TruncWrap16(a0z - placement_point_.z);
  for (int i = 1; model_.InUse(i); ++i) {
    if (!in_body(i)) continue;
    AtomRecord& r = model_.Atom(i);
    r.pos_x = Wrap16(r.pos_x + a0x - dx);
    r.pos_y = Wrap16(r.pos_y + a0y - dy);
    r.pos_z = Wrap16(r.pos_z + a0z - dz);
  }

  AtomRecord& rb = model_.Atom(b);
  int16_t joined = rb.group;
  if (joined == 0) {
    joined = g;
    rb.group = g;
  }
  for (int i = 1; model_.InUse(i); ++i) {
    if (in_body(i)) model_.Atom(i).group = joined;
  }
}

int16_t BondBuilder::FormBond(int a, int b, int pointer_x, int pointer_y) {
  if (a == b || !model_.InUse(a) || !model_.InUse(b)) return 0;
  BeginAttempt(a, b, pointer_x, pointer_y);
  const int was_bonded = model_.BondPartner(a, 0);
  const int order = model_.BondOrder(b, a) + 1;
  attempt_.ClearOrbitals();
  data_file_.ReadOrbitals(a, b, attempt_.moving_orbitals, attempt_.target_orbitals);

  // The dialog shows the normal cursor; the hourglass comes back after it.
  cursors_.RestoreCursor();
  ChooseOffer();
  cursors_.ShowWaitCursor();
  return CarryOutChosenBond(selection_dialog_.text, was_bonded, order);
}

void BondBuilder::BeginAttempt(int a, int b, int pointer_x, int pointer_y) {
  modified_before_attempt_ = document_.modified;
  document_.modified = true;
  attempt_.target_atom = static_cast<int16_t>(b);
  attempt_.moving_atom = static_cast<int16_t>(a);
  attempt_.pointer_x = static_cast<int16_t>(pointer_x);
  attempt_.pointer_y = static_cast<int16_t>(pointer_y);
  cursors_.ShowWaitCursor();
}

void BondBuilder::ChooseOffer() {
  if (!selection_dialog_.DecideUnseen())
    ui_.RunModal(selection_dialog_, BondSelectionTemplate(), Window::kDisplay);
}

int16_t BondBuilder::CarryOutChosenBond(std::string_view text, int was_bonded, int order) {
  const ChosenBond chosen = ParseChosenBond(text);
  if (!chosen.valid) {
    cursors_.RestoreCursor();
    return 0;
  }
  const int a = attempt_.moving_atom;
  const int b = attempt_.target_atom;
  // A bond the work folder refuses leaves both atoms where they were and the
  // unsaved flag as it was before the attempt. Only a bond that is carried
  // out opens the change: the many touches that bond nothing need none.
  const bool modified = document_.modified;
  document_.modified = modified_before_attempt_;
  WorkChange change(data_file_, &document_);
  document_.modified = modified;

  AimLobes(chosen);
  PlaceMovingAtom(was_bonded, chosen.hydrogen);
  // The symbols as they were before the reload.
  const std::string symbol_a(AtomSymbol(model_.Atom(a)));
  const std::string symbol_b(AtomSymbol(model_.Atom(b)));
  // A hydrogen bond has a line of its own: the formulas would go unused.
  std::string line = chosen.hydrogen ? std::string() : ReactionStart(was_bonded, order);
  RecordBond(chosen);
  if (!change.ok()) {
    cursors_.RestoreCursor();
    return 0;
  }
  Reload();
  RandomGroupVelocity(model_, b);

  if (chosen.hydrogen) {
    line = "Hydrogen Bond +5KJ/mol";
  } else {
    const int energy = BondStepEnergy(symbol_b, symbol_a, order);
    if (was_bonded == 0) line += GroupFormula(b);
    if (energy != 0) {
      if (was_bonded == 0) line += " + ";
      line += std::to_string(energy) + "kJ/mol";
    }
  }

  const bool logged = data_file_.LogReaction(line) != 0;
  cursors_.RestoreCursor();
  if (!logged || !change.ok()) return 0;
  if (model_.on_bonds_changed) model_.on_bonds_changed();
  return 1;
}

void BondBuilder::AimLobes(const ChosenBond& chosen) {
  const int a = attempt_.moving_atom;
  const int b = attempt_.target_atom;
  target_theta_ = static_cast<float>(LobeTheta(chosen.target_orbital));
  target_phi_ = static_cast<float>(LobePhi(chosen.target_orbital));
  moving_theta_ = static_cast<float>(LobeTheta(chosen.moving_orbital));
  moving_phi_ = static_cast<float>(LobePhi(chosen.moving_orbital));

  AtomRecord& rb = model_.Atom(b);
  if (!model_.IsBonded(b)) SetFrame(rb, kUnoriented);
  const Orientation frame_b = FrameOf(rb);
  // An oriented atom's frame points its lobes back along its first bond.
  if (!IsUnoriented(frame_b)) {
    target_theta_ = static_cast<float>(target_theta_ + kHalfTurn);
    target_phi_ = -target_phi_;
  }

  const double shift = RingShift(chosen.target_orbital, chosen.moving_orbital);
  target_lobe_ = LobeVector(target_theta_ + shift, target_phi_);
  moving_lobe_ = LobeVector(moving_theta_, moving_phi_);
  ApplyOrientation(frame_b, target_lobe_);
  // After a view rotation the lobes no longer say where an atom's free side is.
  if (chosen.hydrogen || IsViewRotated(FrameOf(model_.Atom(a)))) moving_lobe_ = FreeSide(a, true);
  if (chosen.hydrogen || IsViewRotated(frame_b)) target_lobe_ = FreeSide(b, false);
}

void BondBuilder::PlaceMovingAtom(int was_bonded, bool hydrogen) {
  const int a = attempt_.moving_atom;
  const int b = attempt_.target_atom;
  const AtomRecord& rb = model_.Atom(b);
  target_position_ = PositionOf(rb);
  // A hydrogen bond is 2 angstroms long.
  const double distance = hydrogen ? 2.0 / model_.angstroms_per_unit()
                                   : static_cast<double>(rb.radius_x + model_.Atom(a).radius_x);
  placement_point_ = target_position_ + target_lobe_ * distance;

  if (was_bonded == 0) {
    AtomRecord& ra = model_.Atom(a);
    ra.pos_x = TruncWrap16(placement_point_.x + 0.5);
    ra.pos_y = TruncWrap16(placement_point_.y + 0.5);
    ra.pos_z = TruncWrap16(placement_point_.z + 0.5);
    SetFrame(ra, OrientationFromVectors(moving_lobe_, target_lobe_));
  } else if (model_.Atom(a).group != rb.group) {
    MoveGroupOntoTarget(a, b, hydrogen);
  }
}

std::string BondBuilder::ReactionStart(int was_bonded, int order) const {
  const int a = attempt_.moving_atom;
  const int b = attempt_.target_atom;
  std::string line(AtomSymbol(model_.Atom(a)));
  line += " + ";
  if (was_bonded != 0) {
    line += std::string(AtomSymbol(model_.Atom(b))) + OrderSuffix(order);
  } else {
    line += GroupFormula(b) + " -> ";
  }
  return line;
}

void BondBuilder::RecordBond(const ChosenBond& chosen) {
  const int a = attempt_.moving_atom;
  const int b = attempt_.target_atom;
  int16_t group = model_.Atom(b).group;
  if (group == 0) group = model_.NextGroupId();
  model_.Atom(a).group = group;
  model_.Atom(b).group = group;

  const std::string mark(1, kBondedMark);
  data_file_.RewriteOrbitals({a, chosen.moving_orbital, mark, 1},
                             {b, chosen.target_orbital, mark, 1});
  if (!chosen.extra.empty()) data_file_.RewriteOrbitals({a, chosen.extra, kFreeState, 2}, {});
}

void BondBuilder::BreakBond(int a, int u, int v) {
  if (!model_.InUse(a)) return;
  const int p = model_.BondPartner(a, 0);
  // Without a partner there is nothing to break; rewriting "every orbital
  // bonded to atom 0" would reset the atom's free orbitals instead.
  if (p <= 0 || p >= kMaxAtoms) {
    MoveAtomTo(a, u, v);
    return;
  }
  WorkChange change(data_file_, &document_);
  document_.modified = true;
  const int order = model_.BondOrder(p, a);
  const std::string symbol_a(AtomSymbol(model_.Atom(a)));
  const int energy = BondEnergy(AtomSymbol(model_.Atom(p)), symbol_a, order);

  std::string line = GroupFormula(p) + " -> ";
  cursors_.ShowWaitCursor();
  MoveAtomTo(a, u, v);
  model_.Atom(a).group = 0;
  data_file_.RewriteOrbitals({a, kAnyOrbital, kFreeState, 1}, {.atom = p});
  data_file_.RewriteOrbitals({p, kAnyOrbital, kFreeState, 1}, {.atom = a});
  if (!change.ok()) {
    cursors_.RestoreCursor();
    return;
  }
  Reload();

  line += GroupFormula(p) + " + " + symbol_a;
  if (energy != 0) line += " - " + std::to_string(energy) + "kJ/mol";
  // A log the folder refuses fails the change, which puts the bond back.
  const bool logged = data_file_.LogReaction(line) != 0;
  if (logged && model_.on_bonds_changed) model_.on_bonds_changed();
  cursors_.RestoreCursor();
}

std::string BondBuilder::GroupFormula(int atom) const {
  if (atom < 1 || atom >= kMaxAtoms) return {};
  int group = model_.Atom(atom).group;
  if (group == 0) group = -1;  // no atom has it

  // Every symbol of the model, in order of first appearance, with the count
  // of the group's atoms of it: one walk over the atoms (this runs at every
  // bond formed under Time).
  struct Entry {
    uint64_t packed;  // the symbol's bytes and length, compared as one number
    std::string_view symbol;
    int electronegativity;
    int count;
  };
  std::vector<Entry> symbols;
  for (int i = 1; model_.InUse(i); ++i) {
    const AtomRecord& a = model_.Atom(i);
    const std::string_view s = AtomSymbol(a);
    uint64_t packed = s.size();
    std::memcpy(reinterpret_cast<char*>(&packed) + 1, s.data(), s.size());
    Entry* entry = nullptr;
    for (Entry& e : symbols)
      if (e.packed == packed) {
        entry = &e;
        break;
      }
    if (!entry) entry = &symbols.emplace_back(Entry{packed, s, Electronegativity(s), 0});
    if (a.group == group) ++entry->count;
  }
  // An exchange sort on purpose: it decides where equally electronegative
  // elements land, and a stable sort would place some of them differently.
  for (size_t i = 0; i < symbols.size(); ++i) {
    for (size_t j = i + 1; j < symbols.size(); ++j) {
      if (symbols[i].electronegativity > symbols[j].electronegativity)
        std::swap(symbols[i], symbols[j]);
    }
  }

  std::string formula;
  for (const Entry& entry : symbols) {
    if (entry.count == 0) continue;
    formula += entry.symbol;
    if (entry.count > 1) formula += std::to_string(entry.count);
  }
  if (formula.empty()) formula = AtomSymbol(model_.Atom(atom));
  return formula;
}

void BondBuilder::ShowAtomInfo(int atom) {
  if (atom < 1 || atom >= kMaxAtoms) return;
  attempt_.target_atom = static_cast<int16_t>(atom);
  ui_.RunModal(info_dialog_, AtomInfoTemplate(), Window::kDisplay);
}

const std::string& BondBuilder::BuildInfoText() {
  const int a = attempt_.target_atom;
  const AtomRecord& r = model_.Atom(a);
  std::string text =
      Fill(Tr("AtomInfo", "Object Number %1, Symbol %2"), {std::to_string(a), AtomSymbol(r)}) +
      "\n";

  // The element's standard atomic mass with the digits of the table, as the
  // mass read-out shows it; the record's whole-number mass only for a symbol
  // the table does not know.
  const double table_amu = ElementMass(AtomSymbol(r));
  const double amu = table_amu > 0 ? table_amu : AtomMassKg(a) * kAmuPerKg;
  const double kg = amu / kAmuPerKg;
  if (kg >= 1e-16) {
    text += Fill(Tr("AtomInfo", "Mass    = %1 Kg"), {FormatG(kg, kMassDigits)}) + "\n";
  } else {
    text += Fill(Tr("AtomInfo", "Mass    = %1 amu"), {FormatG(amu, kMassDigits)}) + "\n";
  }
  text += Fill(Tr("AtomInfo", "Charge  = %1 "), {std::to_string(AtomCharge(a))}) + "\n";
  text += Fill(Tr("AtomInfo", "Radius  = %1 m"), {FormatG(AtomRadiusMetres(a), 3)}) + "\n";

  // Multiplied before dividing, as the short format does: the other order
  // moves the third digit at view sizes such as 5e-10.
  const double view_size = model_.view_size();
  const auto metres = [view_size](int16_t v) { return v * view_size / 100; };
  text += Fill(Tr("AtomInfo", "location = %1m, %2m, %3m"),
               {FormatG(metres(r.pos_x), 3), FormatG(metres(r.pos_y), 3),
                FormatG(metres(r.pos_z), 3)}) +
          "\n";
  const double vx = metres(r.vel_x);
  const double vy = metres(r.vel_y);
  const double vz = metres(r.vel_z);
  text += Fill(Tr("AtomInfo", "Velocity = %1m/sec"),
               {FormatG(std::sqrt(vx * vx + vy * vy + vz * vz), 3)}) +
          "\n";
  text += data_file_.DescribeOrbitals(a);

  if (text.size() > kInfoTextLimit) text.resize(kInfoTextLimit);
  info_text_ = std::move(text);
  return info_text_;
}

void BondBuilder::DeleteTargetAtom() {
  WorkChange change(data_file_, &document_);
  data_file_.DeleteAtom(attempt_.target_atom);
  if (!change.ok()) return;
  // Deleting changes the model as much as a bond does.
  document_.modified = true;
  Reload();
  if (on_atom_deleted) on_atom_deleted(attempt_.target_atom);
}

void BondBuilder::Reload() {
  model_.ClearModel();
  data_file_.LoadWorkFile();
}

void BondBuilder::AtomInfoDialog::OnInitDialog(Controls& dlg) {
  dlg.SetText(kAiText, builder_.BuildInfoText());
  dlg.SetText(kAiGeometry, BondGeometryText(builder_.model_, builder_.attempt_.target_atom));
}

void BondBuilder::AtomInfoDialog::OnCommand(int id, int /*code*/, Controls& dlg) {
  switch (id) {
    case kAiDelete:
      builder_.DeleteTargetAtom();
      dlg.EndDialog(1);
      break;
    case kAiOk:
      dlg.EndDialog(1);
      break;
    default:
      break;
  }
}

}  // namespace wkalv
