#include "conversion/orbital_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <sstream>

#include "bonding/lobe_table.h"
#include "conversion/orientation_fit.h"
#include "conversion/valence_forms.h"
#include "interchange/rdkit_io.h"
#include "matter/covalent_entries.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/bond_orbital.h"
#include "persistence/data_file.h"
#include "persistence/terms.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

// Characters of a symbol the model holds.
constexpr size_t kSymbolCharacters = sizeof AtomRecord::symbol - 1;

struct Neighbour {
  int atom;
  int order;
};

std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty() && item.rfind("No ", 0) != 0) out.push_back(item);
  return out;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// A free orbital with one electron that a sigma bond may take (an ion's
// pseudo-orbitals take ionic pairs only).
bool IsSingle(const OrbitalSlot& s) {
  return s.electrons == 1 && !s.name.empty() && s.name != kEmptySlotName &&
         s.name.find("ion") == std::string::npos;
}

// A half-filled plain p orbital, which can also take a pi bond; its axis letter.
char PiAxis(const OrbitalSlot& s) {
  if (!IsSingle(s)) return 0;
  const size_t p = s.name.find("p(");
  if (p == std::string::npos || p + 2 >= s.name.size()) return 0;
  const char axis = s.name[p + 2];
  return axis == 'x' || axis == 'y' || axis == 'z' ? axis : 0;
}

// The order in which pi bonds take the p orbitals: x first, as the hybrids
// leave 2p(x) free, then z, then y.
constexpr char kAxisOrder[] = {'x', 'z', 'y'};

Vector3 LobeOf(const std::string& name) { return LobeVector(LobeTheta(name), LobePhi(name)); }

Vector3 Unit(const Vector3& v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return n > 0 ? v * (1 / n) : Vector3{1, 0, 0};
}

// The entries worth trying for an atom, most fitting first: the hybrid the
// file's geometry names, the one its neighbour count names, the bare
// element, then the element's other hybrids (the promoted ones for five and
// six bonds among them). Ring variants ("sp3_5") are left to the user. A
// charged atom takes its charge's electrons: an ion of the ion list or a
// covalent ion, each with every hybrid and with none.
std::vector<std::string> CandidateEntries(const MolAtom& atom, int element, int neighbours) {
  std::vector<std::string> hybrids;
  for (const std::string& h : Items(PeriodicTableHybrids(element)))
    if (h.find('_') == std::string::npos && !Contains(hybrids, h)) hybrids.push_back(h);
  std::vector<std::string> order;
  const auto add = [&](const std::string& h) {
    if (Contains(hybrids, h) && !Contains(order, h)) order.push_back(h);
  };
  switch (atom.hybridisation) {
    case Hybridisation::kSp3:
      add("sp3");
      break;
    case Hybridisation::kSp2:
      add("sp2");
      break;
    case Hybridisation::kSp:
      add("sp");
      break;
    default:
      break;
  }
  if (neighbours == 6) add("sp3d2h");
  if (neighbours == 5) add("sp3d");
  if (neighbours == 4) add("sp3");
  if (neighbours == 3) add("sp2");
  if (neighbours == 2) add("sp");

  std::vector<std::string> entries;
  if (atom.charge == 0) {
    for (const std::string& h : order) entries.push_back(atom.symbol + "[" + h + "]");
    entries.push_back(atom.symbol);
    for (const std::string& h : hybrids)
      if (!Contains(order, h)) entries.push_back(atom.symbol + "[" + h + "]");
    return entries;
  }
  const std::string q = std::to_string(atom.charge);
  if (!Contains(Items(PeriodicTableIons(element)), q)) return entries;
  if (neighbours == 0) {
    // A lone ion takes the ion's pseudo-orbitals, which exist up to six.
    if (std::abs(atom.charge) <= 6) entries.push_back(atom.symbol + "[" + q + "]");
  }
  for (const std::string& h : hybrids)
    if (!Contains(order, h)) order.push_back(h);
  for (const std::string& h : order) entries.push_back(atom.symbol + "[" + h + "][" + q + "]");
  // The element's own orbitals with the charge's electrons (a carbonyl-like O+).
  entries.push_back(atom.symbol + "[No Hybrids][" + q + "]");
  return entries;
}

// Slots of the orbitals that take the atom's bonds: `pi` p orbitals (in the
// axis order) for pi bonds, the other half-filled ones for sigma bonds, and
// `radicals` of them left free. False when the construction's orbitals do
// not match the bonds and radicals exactly.
bool SplitSingles(const ConstructionSlots& slots, int sigma, int pi, int radicals,
                  std::vector<int>* sigma_slots, std::vector<int>* pi_slots) {
  std::vector<int> singles;
  for (int k = 0; k < kConstructionSlots; ++k)
    if (IsSingle(slots[k])) singles.push_back(k);
  if (static_cast<int>(singles.size()) != sigma + pi + radicals) return false;
  std::vector<int> chosen;
  for (char axis : kAxisOrder)
    for (int k : singles)
      if (static_cast<int>(chosen.size()) < pi && PiAxis(slots[k]) == axis) chosen.push_back(k);
  if (static_cast<int>(chosen.size()) < pi) return false;
  if (pi_slots) *pi_slots = chosen;
  if (sigma_slots) {
    sigma_slots->clear();
    for (int k : singles)
      if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) sigma_slots->push_back(k);
  }
  return true;
}

struct Fit {
  double residual = 0;
  Orientation frame;
  std::vector<int> slot_of_neighbour;  // sigma slot per entry of `targets`
};

// The assignment of sigma slots to neighbour directions, and the frame, that
// point the lobes best at the neighbours. A bonded atom's frame carries its
// lobes away from its partners, so the lobes are fitted onto the reversed
// directions.
Fit FitLobes(const ConstructionSlots& slots, const std::vector<int>& sigma_slots,
             const std::vector<Vector3>& directions) {
  Fit best;
  best.residual = std::numeric_limits<double>::infinity();
  const size_t n = directions.size();
  if (n == 0 || sigma_slots.size() != n) {
    best.residual = 0;
    best.slot_of_neighbour = sigma_slots;
    return best;
  }
  std::vector<Vector3> targets;
  for (const Vector3& d : directions) targets.push_back(-Unit(d));
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  std::vector<Vector3> lobes(n);
  do {
    for (size_t k = 0; k < n; ++k) lobes[k] = LobeOf(slots[sigma_slots[perm[k]]].name);
    double residual = 0;
    const Rotation3 r = BestRotation(lobes, targets, &residual);
    if (residual < best.residual - 1e-9) {
      best.residual = residual;
      best.frame = OrientationOf(r);
      best.slot_of_neighbour.clear();
      for (size_t k = 0; k < n; ++k) best.slot_of_neighbour.push_back(sigma_slots[perm[k]]);
    }
  } while (std::next_permutation(perm.begin(), perm.end()));
  return best;
}

std::vector<Vector3> Directions(const Molecule& m, int i, const std::vector<Neighbour>& nbs) {
  std::vector<Vector3> out;
  const MolAtom& a = m.atoms[i];
  for (const Neighbour& nb : nbs) {
    const MolAtom& b = m.atoms[nb.atom];
    out.push_back({b.x - a.x, b.y - a.y, b.z - a.z});
  }
  return out;
}

int Find(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

using NeighbourLists = std::vector<std::vector<Neighbour>>;

NeighbourLists NeighboursOf(const Molecule& m) {
  const int n = static_cast<int>(m.atoms.size());
  NeighbourLists nbs(n);
  for (const MolBond& b : m.bonds) {
    if (b.a < 0 || b.b < 0 || b.a >= n || b.b >= n || b.a == b.b) continue;
    nbs[b.a].push_back({b.b, b.order});
    nbs[b.b].push_back({b.a, b.order});
  }
  return nbs;
}

// The symbol the model holds the atom by, which gives it its mass: an
// isotope's with the mass number in front ("2H", "13C"), where that fits the
// model's four characters.
std::string ModelSymbol(const MolAtom& a) {
  if (a.isotope <= 0) return a.symbol;
  const std::string s = std::to_string(a.isotope) + a.symbol;
  return s.size() <= kSymbolCharacters && MassNumber(s) == a.isotope ? s : a.symbol;
}

// The atom's entry: of those whose half-filled orbitals match its bonds and
// radicals, the one whose lobes point best at the neighbours (the earlier on
// a tie); a plain atom when none does. False for an element without orbitals.
bool ChooseEntry(const Molecule& m, int i, const std::vector<Neighbour>& nbs, OrbitalAtom& o) {
  const MolAtom& a = m.atoms[i];
  o.symbol = ModelSymbol(a);
  o.partner.fill(-1);
  const int e = ElementNumber(a.symbol);
  if (e == 0 || OrbitalName(e, 0).empty()) return false;
  int pi = 0;
  for (const Neighbour& nb : nbs) pi += std::max(0, nb.order - 1);
  const int sigma = static_cast<int>(nbs.size());
  const std::vector<Vector3> dirs = Directions(m, i, nbs);
  double best = std::numeric_limits<double>::infinity();
  for (const std::string& entry : CandidateEntries(a, e, sigma)) {
    const AtomEntry parsed = ParseAtomEntry(entry);
    // A bonded ion bonds with its charge's electrons wherever its charge
    // comes from (the ion list's O-1 as well as the covalent N+).
    const ConstructionSlots slots =
        sigma > 0 ? BuildBondedIonOrbitals(e, parsed) : BuildAtomOrbitals(e, parsed);
    std::vector<int> sigma_slots;
    if (!SplitSingles(slots, sigma, pi, std::max(0, a.radicals), &sigma_slots, nullptr)) continue;
    // The radicals' lobes are the last ones; the bonds take the others.
    sigma_slots.resize(std::min(sigma_slots.size(), static_cast<size_t>(sigma)));
    const double residual = FitLobes(slots, sigma_slots, dirs).residual;
    if (residual < best - 1e-3) {
      best = residual;
      o.entry = entry;
      o.orbitals = slots;
      o.radius = AtomRadius(parsed.symbol, parsed.designation);
    }
  }
  if (o.entry.empty()) {
    o.plain = true;
    o.entry = a.symbol;
    const AtomEntry parsed = ParseAtomEntry(a.symbol);
    o.orbitals = BuildAtomOrbitals(e, parsed);
    o.radius = AtomRadius(parsed.symbol, parsed.designation);
  }
  o.color = DefaultColor(a.symbol);
  return true;
}

// Pi bonds between p orbitals of the same axis where both atoms have one,
// else between any two the atoms have left.
void PairPiBonds(const Molecule& m, OrbitalPlan& plan) {
  const int n = static_cast<int>(m.atoms.size());
  std::vector<std::vector<int>> pi_free(n);
  for (int i = 0; i < n; ++i) {
    if (plan.atoms[i].plain) continue;
    // Every p orbital that is half filled may take a pi bond.
    for (char axis : kAxisOrder)
      for (int k = 0; k < kConstructionSlots; ++k)
        if (PiAxis(plan.atoms[i].orbitals[k]) == axis) pi_free[i].push_back(k);
  }
  const auto take = [&](int atom, int slot) {
    auto& v = pi_free[atom];
    v.erase(std::find(v.begin(), v.end(), slot));
  };
  for (const MolBond& b : m.bonds) {
    if (b.order < 2 || b.a == b.b || b.a < 0 || b.b < 0 || b.a >= n || b.b >= n) continue;
    if (plan.atoms[b.a].plain || plan.atoms[b.b].plain) continue;
    for (int k = 1; k < b.order; ++k) {
      int sa = -1, sb = -1;
      for (int x : pi_free[b.a]) {
        for (int y : pi_free[b.b]) {
          if (PiAxis(plan.atoms[b.a].orbitals[x]) == PiAxis(plan.atoms[b.b].orbitals[y])) {
            sa = x;
            sb = y;
            break;
          }
        }
        if (sa >= 0) break;
      }
      if (sa < 0 && !pi_free[b.a].empty() && !pi_free[b.b].empty()) {
        sa = pi_free[b.a].front();
        sb = pi_free[b.b].front();
      }
      if (sa < 0) break;
      take(b.a, sa);
      take(b.b, sb);
      plan.atoms[b.a].partner[sa] = b.b;
      plan.atoms[b.b].partner[sb] = b.a;
    }
  }
}

// Sigma bonds from the lobes left, each atom turned onto its neighbours; the
// lobes beyond its bonds stay free (its radicals).
void PairSigmaBonds(const Molecule& m, const NeighbourLists& nbs, OrbitalPlan& plan) {
  for (size_t i = 0; i < plan.atoms.size(); ++i) {
    OrbitalAtom& o = plan.atoms[i];
    if (o.plain) continue;
    std::vector<int> sigma_slots;
    for (int k = 0; k < kConstructionSlots; ++k)
      if (IsSingle(o.orbitals[k]) && o.partner[k] < 0) sigma_slots.push_back(k);
    // Pi bonds the partner could not take leave their p orbitals to sigma.
    while (sigma_slots.size() > nbs[i].size()) sigma_slots.pop_back();
    const Fit fit = FitLobes(o.orbitals, sigma_slots, Directions(m, static_cast<int>(i), nbs[i]));
    o.frame = nbs[i].empty() ? Orientation{} : fit.frame;
    for (size_t k = 0; k < nbs[i].size() && k < fit.slot_of_neighbour.size(); ++k) {
      const int other = nbs[i][k].atom;
      if (!plan.atoms[other].plain) o.partner[fit.slot_of_neighbour[k]] = other;
    }
  }
}

// A bond stands only where both atoms made it.
void DropOneSidedBonds(OrbitalPlan& plan) {
  for (size_t i = 0; i < plan.atoms.size(); ++i) {
    OrbitalAtom& o = plan.atoms[i];
    for (int k = 0; k < kConstructionSlots; ++k) {
      const int p = o.partner[k];
      if (p < 0) continue;
      const auto& other = plan.atoms[p].partner;
      if (std::find(other.begin(), other.end(), static_cast<int>(i)) == other.end())
        o.partner[k] = -1;
    }
  }
}

// Connected molecules over the bonds made, numbered from 0.
void NumberFragments(OrbitalPlan& plan) {
  const int n = static_cast<int>(plan.atoms.size());
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<bool> bonded(n, false);
  for (int i = 0; i < n; ++i) {
    for (int p : plan.atoms[i].partner) {
      if (p < 0) continue;
      bonded[i] = bonded[p] = true;
      parent[Find(parent, i)] = Find(parent, p);
    }
  }
  std::vector<int> fragment_of_root(n, -1);
  int fragments = 0;
  for (int i = 0; i < n; ++i) {
    if (!bonded[i]) continue;
    const int root = Find(parent, i);
    if (fragment_of_root[root] < 0) fragment_of_root[root] = fragments++;
    plan.atoms[i].fragment = fragment_of_root[root];
  }
}

}  // namespace

OrbitalPlan PlanOrbitals(const Molecule& m) {
  OrbitalPlan plan;
  const NeighbourLists nbs = NeighboursOf(m);
  plan.atoms.resize(m.atoms.size());
  for (size_t i = 0; i < m.atoms.size(); ++i) {
    if (!ChooseEntry(m, static_cast<int>(i), nbs[i], plan.atoms[i])) {
      plan.error =
          Fill(Tr("Message", "Atom %1 (%2) is of an element the program has no orbitals for."),
               {std::to_string(i + 1), Printable(m.atoms[i].symbol)});
      return plan;
    }
  }
  PairPiBonds(m, plan);
  PairSigmaBonds(m, nbs, plan);
  DropOneSidedBonds(plan);
  NumberFragments(plan);
  return plan;
}

namespace {

std::string LocationLine(int atom, double x, double y, double z, const OrbitalAtom& o, int group,
                         double view_size) {
  // Positions in the file's units, which the loader divides back.
  const double k = view_size * kPositionFactor;
  return LocationTerm({.atom = atom,
                       .x = x * k,
                       .y = y * k,
                       .z = z * k,
                       .radius = o.radius,
                       .orient_a = o.frame.a,
                       .orient_b = o.frame.b,
                       .orient_c = o.frame.c,
                       .color = o.color,
                       .group = group});
}

}  // namespace

namespace {

// Why the molecule does not fit beside what the model holds; empty when it does.
std::string RoomRefusal(int n, int base, ImportMode mode) {
  const int room = kMaxAtoms - 1 - base;
  if (n == 0) return Tr("Message", "There is no atom to import.");
  if (n <= room) return {};
  return mode == ImportMode::kAdd && base > 0
             ? Fill(Tr("Message",
                       "The molecule has %1 atoms; the model has room for %2 more (at most 511 in "
                       "all)."),
                    {std::to_string(n), std::to_string(room)})
             : Fill(Tr("Message", "The molecule has %1 atoms; at most 511 fit in the model."),
                    {std::to_string(n)});
}

// The shift, in position units, that centres the molecule on the view's
// origin, or puts it beside the model's atoms when adding; false when it
// would not fit in the view's coordinates.
bool Placement(const Molecule& molecule, const DisplayModel& model, ImportMode mode, double k,
               double shift[3], double lo[3]) {
  double hi[3] = {-1e300, -1e300, -1e300};
  for (int c = 0; c < 3; ++c) lo[c] = 1e300;
  for (const MolAtom& a : molecule.atoms) {
    const double p[3] = {a.x * k, a.y * k, a.z * k};
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], p[c]);
      hi[c] = std::max(hi[c], p[c]);
    }
  }
  // Whole units: every atom is then rounded as the file places it, and the
  // lengths between atoms stay the file's to the unit.
  for (int c = 0; c < 3; ++c) shift[c] = std::round(-(lo[c] + hi[c]) / 2);
  if (mode == ImportMode::kAdd && model.InUse(1)) {
    double right = -1e300;
    for (int i = 1; model.InUse(i); ++i)
      right = std::max(right, static_cast<double>(model.Atom(i).pos_x + model.Atom(i).radius_x));
    // A gap of two ångström past the model's right-most atom.
    shift[0] = std::round(right + 2 * k - lo[0]);
  }
  const double limit = std::numeric_limits<int16_t>::max() - 1000;
  for (int c = 0; c < 3; ++c)
    if (std::abs(lo[c] + shift[c]) > limit || std::abs(hi[c] + shift[c]) > limit) return false;
  return true;
}

// The location and orbital terms of the new atoms, numbered from base + 1.
std::string AtomTerms(const Molecule& molecule, const OrbitalPlan& plan, int base, int group_base,
                      double k, const double shift[3], double view_size) {
  std::string terms;
  const std::string bonded(1, kBondedMark);
  for (size_t i = 0; i < molecule.atoms.size(); ++i) {
    const MolAtom& a = molecule.atoms[i];
    const OrbitalAtom& o = plan.atoms[i];
    const int number = base + 1 + static_cast<int>(i);
    const int group = o.fragment < 0 ? 0 : group_base + o.fragment;
    terms += LocationLine(number, std::round(a.x * k + shift[0]), std::round(a.y * k + shift[1]),
                          std::round(a.z * k + shift[2]), o, group, view_size) +
             "\n";
    for (int s = 0; s < kConstructionSlots; ++s) {
      const OrbitalSlot& slot = o.orbitals[s];
      if (slot.name.empty() || slot.name == kEmptySlotName) continue;
      const int p = o.partner[s];
      terms += p < 0 ? OrbitalTerm(number, o.symbol, slot.name, slot.electrons, kFreeState, 0)
                     : OrbitalTerm(number, o.symbol, slot.name, 1, bonded, base + 1 + p);
      terms += "\n";
    }
  }
  return terms;
}

std::string Signed(int q) { return (q > 0 ? "+" : "") + std::to_string(q); }

// Every atom that did not come in as it was, and what it lost: "N 5 lost its
// 4 bonds and its charge +1". Empty when none did.
std::string Losses(const Molecule& molecule, const OrbitalPlan& plan, int base) {
  const NeighbourLists nbs = NeighboursOf(molecule);
  std::vector<std::string> lost;
  for (size_t i = 0; i < molecule.atoms.size(); ++i) {
    const MolAtom& a = molecule.atoms[i];
    const OrbitalAtom& o = plan.atoms[i];
    std::vector<std::string> what;
    int bonds_made = 0;
    for (int p : o.partner) bonds_made += p >= 0;
    int bonds_wanted = 0;
    for (const Neighbour& nb : nbs[i]) bonds_wanted += nb.order;
    if (bonds_made < bonds_wanted) {
      const int n = bonds_wanted - bonds_made;
      const std::string count = std::to_string(n);
      what.push_back(n < bonds_wanted ? Fill(Tr("Message", "%1 of its %2 bonds"),
                                             {count, std::to_string(bonds_wanted)})
                     : n == 1         ? Tr("Message", "its 1 bond")
                                      : Fill(Tr("Message", "its %1 bonds"), {count}));
    }
    if (o.plain && a.charge != 0)
      what.push_back(Fill(Tr("Message", "its charge %1"), {Signed(a.charge)}));
    if (o.plain && a.radicals > 0)
      what.push_back(a.radicals == 1 ? Tr("Message", "its unpaired electron")
                                     : Fill(Tr("Message", "its %1 unpaired electrons"),
                                            {std::to_string(a.radicals)}));
    if (a.isotope > 0 && MassNumber(o.symbol) != a.isotope)
      what.push_back(Fill(Tr("Message", "its isotope %1 (the model holds the element)"),
                          {std::to_string(a.isotope) + a.symbol}));
    if (what.empty()) continue;
    // "a, b and c", each pair joined as the language joins the last two.
    std::string list = what.back();
    if (what.size() > 1) {
      std::string head = what.front();
      for (size_t k = 1; k + 1 < what.size(); ++k)
        head = Fill(Tr("Message", "%1, %2"), {head, what[k]});
      list = Fill(Tr("Message", "%1 and %2"), {head, what.back()});
    }
    lost.push_back(Fill(Tr("Message", "%1 %2 lost %3"),
                        {a.symbol, std::to_string(base + 1 + static_cast<int>(i)), list}));
  }
  if (lost.empty()) return {};
  std::string all = lost.front();
  for (size_t k = 1; k < lost.size(); ++k) all = Fill(Tr("Message", "%1; %2"), {all, lost[k]});
  return lost.size() == 1 ? Fill(Tr("Message", "One atom could not come in as it is: %1."), {all})
                          : Fill(Tr("Message", "%1 atoms could not come in as they are: %2."),
                                 {std::to_string(lost.size()), all});
}

// The terms written into the work file (through the other one for a
// replacement, so that Undo brings the old model back) and the model
// reloaded; false, with everything as it was, when the write failed.
bool WriteTerms(const std::string& terms, DisplayModel& model, DataFile& data, ImportMode mode) {
  // A write that fails puts the work files and the model back as they were.
  WorkChange change(data, nullptr, WorkChange::Report::kQuiet);
  DisplayModel::AtomBatch batch(model);
  // The old model, as it is now, stays in the history for Undo.
  data.Refresh();
  const bool written =
      (mode != ImportMode::kReplace || data.ResetWorkFiles()) && data.AppendToWorkFile(terms);
  model.ClearModel();
  data.LoadWorkFile();
  return written && change.ok();
}

}  // namespace

ImportOutcome ImportMolecule(const Molecule& given, DisplayModel& model, DataFile& data,
                             ImportMode mode) {
  ImportOutcome out;
  const int base = mode == ImportMode::kAdd ? model.next_atom() - 1 : 0;
  const int n = static_cast<int>(given.atoms.size());
  out.message = RoomRefusal(n, base, mode);
  if (!out.message.empty()) return out;
  // Octets kept: S(=O)(=O) is built as S2+ with four sigma bonds to O-.
  const Molecule molecule = SeparateCharges(given);
  const OrbitalPlan plan = PlanOrbitals(molecule);
  if (!plan.error.empty()) {
    out.message = plan.error;
    return out;
  }
  double k = 1.0 / model.angstroms_per_unit();
  double shift[3], lo[3];
  if (!Placement(molecule, model, mode, k, shift, lo)) {
    // An import fits the view anyway: a larger view size (a tenth of an
    // ångström at a time, as the panel shows it) makes room, the model on
    // screen kept as it is shown.
    data.StorePositions();
    double size = model.view_size();
    while (!Placement(molecule, model, mode, k, shift, lo) && size < 1e-6) {
      size = (std::floor(size / 1e-10 * 1.25) + 1) * 1e-10;
      model.SetViewSize(size);
      k = 1.0 / model.angstroms_per_unit();
    }
    if (!Placement(molecule, model, mode, k, shift, lo)) {
      out.message = Tr("Message", "The molecule is too large for the model.");
      return out;
    }
  }
  const int group_base = mode == ImportMode::kAdd ? model.NextGroupId() : 1;
  const std::string terms =
      AtomTerms(molecule, plan, base, group_base, k, shift, model.view_size());
  if (!WriteTerms(terms, model, data, mode)) {
    out.message = Tr("Message", "The work file could not be written; nothing was imported.");
    return out;
  }
  out.imported = true;
  for (int c = 0; c < 3; ++c) out.moved[c] = shift[c] / k;
  out.first_atom = base + 1;
  out.atoms = n;
  out.message = Losses(molecule, plan, base);
  out.lossy = !out.message.empty();
  return out;
}

}  // namespace wkalv
