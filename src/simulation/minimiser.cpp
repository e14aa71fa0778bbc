/*
 * Searches for lower-energy positions using cached copies of the atoms' positions, radii and bond
 * angles. ResetMinimiser turns the bond table into lists and per-atom indexes; ModelEnergy and
 * MinimiseStep first call Sync, which brings the cache and total_ up to date. Sync compares atom
 * records but not bonds, so a changed bond table counts only after the next ResetMinimiser.
 * Rebuild and AddAtomTerms must produce the same terms, since one fills total_ and the other takes
 * an atom's share out of it.
 */
#include "simulation/minimiser.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "model/display_model.h"
#include "model/element_tables.h"

namespace wkalv {
namespace {

// Number 0 stands for no atom, and the upper bound keeps i a valid index into the arrays of
// kMaxAtoms entries.
bool IsRecord(int i) { return i > 0 && i < kMaxAtoms; }

std::string_view SymbolOf(const AtomRecord& a) {
  return std::string_view(a.symbol, strnlen(a.symbol, sizeof a.symbol));
}

// Coordinates wrap at the 16-bit limits: 32767 + 5 becomes -32764.
int16_t Wrap16(int v) { return static_cast<int16_t>(v); }

}  // namespace

Minimiser::Minimiser(DisplayModel& model) : model_(model) {}

void Minimiser::ResetMinimiser() {
  best_energy_ = kNoEnergy;
  current_atom_ = 1;
  step_size_ = kStartStepSize;

  bond_list_.clear();
  std::unordered_set<uint32_t> entered;
  const auto key = [](int a, int b) {
    return (static_cast<uint32_t>(a) << 16) | static_cast<uint32_t>(b);
  };
  for (int i = 1; model_.InUse(i); ++i) {
    for (int slot = 0; slot < kBondSlots; ++slot) {
      const int p = model_.BondPartner(i, slot);
      // A partner that names no record would have no position to read.
      if (!IsRecord(p) || entered.count(key(p, i)) != 0) continue;
      // The key is ordered, so bond 2-5 is entered as (2, 5) from atom 2 and skipped at atom 5,
      // which looks up that same key.
      entered.insert(key(i, p));
      float w =
          BondEnergy(SymbolOf(model_.Atom(i)), SymbolOf(model_.Atom(p)), model_.BondOrder(i, p));
      if (w == 0) w = kDefaultBondWeight;
      bond_list_.push_back({static_cast<int16_t>(i), static_cast<int16_t>(p), w});
    }
  }

  angle_list_.clear();
  // Centres go by number without asking InUse, so one may lie beyond the walk; Rebuild then caches
  // it through named_beyond_walk_.
  for (int i = 1; i <= kLastAngleCentre; ++i) {
    AngleEntry entry{static_cast<int16_t>(i), {}};
    int partners = 0;
    while (partners < kBondSlots && IsRecord(model_.BondPartner(i, partners))) {
      entry.neighbours[partners] = model_.BondPartner(i, partners);
      ++partners;
    }
    if (partners < 2) continue;
    // Repeating the first partner closes the ring: partners 4, 7, 9 become 4, 7, 9, 4, 0 and give
    // the angles 4-7, 7-9 and 9-4. Two partners 4, 7 become 4, 7, 4, 0, so their one angle counts
    // twice. The 0 that ends the loops over k comes from the entry's zero initialisation.
    entry.neighbours[partners] = entry.neighbours[0];
    angle_list_.push_back(entry);
  }

  for (auto& v : bonds_of_) v.clear();
  for (auto& v : angles_of_) v.clear();
  for (int b = 0; b < static_cast<int>(bond_list_.size()); ++b) {
    const BondEntry& e = bond_list_[b];
    bonds_of_[e.first].push_back(b);
    if (e.second != e.first) bonds_of_[e.second].push_back(b);
  }
  for (int e = 0; e < static_cast<int>(angle_list_.size()); ++e) {
    const AngleEntry& entry = angle_list_[e];
    for (int k = 1; entry.neighbours[k] != 0; ++k) {
      const int atoms[3] = {entry.centre, entry.neighbours[k - 1], entry.neighbours[k]};
      for (int m = 0; m < 3; ++m) {
        // An atom that occurs twice in one angle gets a single reference, because Rebuild adds
        // that term once and AddAtomTerms must match it.
        if (std::find(atoms, atoms + m, atoms[m]) == atoms + m)
          angles_of_[atoms[m]].push_back({e, k});
      }
    }
  }
  synced_ = false;
}

void Minimiser::DoubleStepSize() {
  step_size_ = static_cast<int16_t>(std::min(step_size_ * 2, int{kLargestStepSize}));
}

// Without the floor, 1 / 2 would give 0, and doubling could never raise the step again.
void Minimiser::HalveStepSize() { step_size_ = static_cast<int16_t>(std::max(step_size_ / 2, 1)); }

double Minimiser::ModelEnergy() {
  Sync();
  return total_.Value();
}

bool Minimiser::RecordChanged(int i) const {
  const AtomRecord& a = model_.Atom(i);
  // The angle is compared by its bits because a NaN differs even from itself and would force a
  // rebuild at every Sync.
  return a.pos_x != x_[i] || a.pos_y != y_[i] || a.pos_z != z_[i] || a.radius_x != radius_[i] ||
         std::bit_cast<uint32_t>(a.bond_angle) != std::bit_cast<uint32_t>(bond_angle_[i]);
}

void Minimiser::TakeRecord(int i) {
  const AtomRecord& a = model_.Atom(i);
  x_[i] = a.pos_x;
  y_[i] = a.pos_y;
  z_[i] = a.pos_z;
  radius_[i] = a.radius_x;
  bond_angle_[i] = a.bond_angle;
}

void Minimiser::Sync() {
  if (!synced_ || model_.AtomCount() != count_) {
    Rebuild();
    return;
  }
  std::vector<int> moved;
  const auto check = [&](int i) {
    if (!RecordChanged(i)) return true;
    const AtomRecord& a = model_.Atom(i);
    if (a.radius_x != radius_[i] ||
        std::bit_cast<uint32_t>(a.bond_angle) != std::bit_cast<uint32_t>(bond_angle_[i]))
      return false;
    moved.push_back(i);
    return true;
  };
  bool only_moves = true;
  for (int i = 1; i <= count_ && only_moves; ++i) only_moves = check(i);
  for (int i : named_beyond_walk_) {
    if (only_moves) only_moves = check(i);
  }
  // A changed radius or bond angle, or more than a quarter of the atoms moved, means a full
  // rebuild: of 40 atoms, 10 are swapped singly but 11 are not.
  if (!only_moves || moved.size() * 4 > static_cast<size_t>(count_)) {
    Rebuild();
    return;
  }
  // A few atoms moved (a drag, a small group): swap their terms one by one,
  // each against the others as they stand at that moment.
  for (int i : moved) {
    // The old terms must be computed before TakeRecord overwrites the cached position. If atoms 3
    // and 5 both moved, 3 is swapped against 5's old place, and 5's old terms then come off
    // against 3's new one, just as they were added.
    ExactSum old;
    AddAtomTerms(i, {x_[i], y_[i], z_[i]}, old);
    total_.Subtract(old);
    TakeRecord(i);
    AddAtomTerms(i, {x_[i], y_[i], z_[i]}, total_);
  }
  // base_ still holds other atoms' terms from before the move; 0 matches no atom, so the next step
  // computes it afresh.
  if (!moved.empty()) base_atom_ = 0;
}

void Minimiser::Rebuild() {
  count_ = model_.AtomCount();
  for (int i = 1; i <= count_; ++i) TakeRecord(i);
  named_beyond_walk_.clear();
  const auto name = [&](int i) {
    if (i > count_ && std::find(named_beyond_walk_.begin(), named_beyond_walk_.end(), i) ==
                          named_beyond_walk_.end()) {
      named_beyond_walk_.push_back(i);
      TakeRecord(i);
    }
  };
  for (const BondEntry& e : bond_list_) {
    name(e.first);
    name(e.second);
  }
  for (const AngleEntry& entry : angle_list_) {
    name(entry.centre);
    for (int16_t n : entry.neighbours) {
      if (n != 0) name(n);
    }
  }

  total_.Clear();
  // Starting at i + 1 visits each pair once: with four atoms, 1 meets 2..4, 2 meets 3..4 and 3
  // meets 4. Records beyond the walk get no contact terms.
  for (int i = 1; i < count_; ++i) AddContacts(i, {x_[i], y_[i], z_[i]}, i + 1, count_, total_);
  for (const BondEntry& e : bond_list_) {
    total_.Add(BondTerm(e.weight, radius_[e.first] + radius_[e.second], At(e.first, 0, {}),
                        At(e.second, 0, {})));
  }
  for (const AngleEntry& entry : angle_list_) {
    const float g = bond_angle_[entry.centre];
    if (!HasBondAngle(g)) continue;
    for (int k = 1; entry.neighbours[k] != 0; ++k) {
      total_.Add(AngleTerm(g, At(entry.centre, 0, {}), At(entry.neighbours[k - 1], 0, {}),
                           At(entry.neighbours[k], 0, {})));
    }
  }
  base_atom_ = 0;
  synced_ = true;
}

// Each unordered pair stands for both ordered ones: twice the term, exactly.
void Minimiser::AddContacts(int a, Point p, int from, int to, ExactSum& sum) {
  // Atom 1 has the empty range 1..0 below it, and atom count_ has an empty one above it.
  if (from > to) return;
  scratch_.resize(static_cast<size_t>(to - from + 1));
  double* out = scratch_.data();
  const double ra = radius_[a];
  const double* xs = x_.data() + from;
  const double* ys = y_.data() + from;
  const double* zs = z_.data() + from;
  const double* rs = radius_.data() + from;
  const int n = to - from + 1;
  for (int k = 0; k < n; ++k) {
    out[k] = 2.0 * PairTerm(ra + rs[k], p.x - xs[k], p.y - ys[k], p.z - zs[k]);
  }
  for (int k = 0; k < n; ++k) sum.Add(out[k]);
}

void Minimiser::AddAtomTerms(int a, Point p, ExactSum& sum) {
  // The two ranges leave out the atom itself.
  if (a <= count_) {
    AddContacts(a, p, 1, a - 1, sum);
    AddContacts(a, p, a + 1, count_, sum);
  }
  for (int b : bonds_of_[a]) {
    const BondEntry& e = bond_list_[b];
    sum.Add(BondTerm(e.weight, radius_[e.first] + radius_[e.second], At(e.first, a, p),
                     At(e.second, a, p)));
  }
  for (const AngleRef& ref : angles_of_[a]) {
    const AngleEntry& entry = angle_list_[ref.entry];
    const float g = bond_angle_[entry.centre];
    if (!HasBondAngle(g)) continue;
    sum.Add(AngleTerm(g, At(entry.centre, a, p), At(entry.neighbours[ref.k - 1], a, p),
                      At(entry.neighbours[ref.k], a, p)));
  }
}

int16_t Minimiser::MinimiseStep() {
  Sync();
  Random& rng = model_.random();
  const int dx = rng.RandomBelow(step_size_);
  const int dy = rng.RandomBelow(step_size_);
  const int dz = rng.RandomBelow(step_size_);

  if (!IsRecord(current_atom_)) current_atom_ = 1;
  const int a = current_atom_;
  AtomRecord& atom = model_.Atom(a);
  const int16_t x0 = atom.pos_x, y0 = atom.pos_y, z0 = atom.pos_z;
  // After a failed step the same atom stays current, so base_ is reused until the atom changes or
  // Sync finds a difference.
  if (base_atom_ != a) {
    ExactSum own;
    AddAtomTerms(a, {x_[a], y_[a], z_[a]}, own);
    base_ = total_;
    base_.Subtract(own);
    base_atom_ = a;
  }

  std::array<std::array<int16_t, 3>, 8> tried;
  int tries = 0;
  // The eight sign choices share one set of step lengths; with dx = 3, dy = 0 and dz = 2 they give
  // only four different positions.
  for (int sx = -1; sx <= 1; sx += 2) {
    for (int sy = -1; sy <= 1; sy += 2) {
      for (int sz = -1; sz <= 1; sz += 2) {
        const std::array<int16_t, 3> q = {Wrap16(x0 + sx * dx), Wrap16(y0 + sy * dy),
                                          Wrap16(z0 + sz * dz)};
        // A zero step repeats an earlier trial, which has already failed.
        if (std::find(tried.begin(), tried.begin() + tries, q) != tried.begin() + tries) continue;
        tried[tries++] = q;
        ExactSum trial = base_;
        const Point p{static_cast<double>(q[0]), static_cast<double>(q[1]),
                      static_cast<double>(q[2])};
        AddAtomTerms(a, p, trial);
        const double e = trial.Value();
        // A trial must beat the best energy since the reset, not the energy where the atom stands
        // now. A NaN energy fails the test.
        if (e < best_energy_) {
          best_energy_ = e;
          total_ = trial;
          atom.pos_x = q[0];
          atom.pos_y = q[1];
          atom.pos_z = q[2];
          // Cache, record and total_ must change together; otherwise the next Sync would see a
          // move and subtract old terms that total_ no longer holds.
          TakeRecord(a);
          base_atom_ = 0;
          current_atom_ = static_cast<int16_t>(a + 1);
          if (!model_.InUse(current_atom_)) current_atom_ = 1;
          return 1;
        }
      }
    }
  }
  return 0;
}

}  // namespace wkalv
