// The energy minimiser: a random local search that moves one atom at a time
// by a random step in one of the eight diagonal directions and keeps the first
// position that lowers the model energy (bond, contact and bond-angle terms).
//
// A trial moves one atom, so only that atom's terms change: the minimiser
// keeps the exact sum of all terms for the positions it last saw and, per
// trial, replaces the moved atom's terms. Because the sum is exact, each
// trial's energy has the same bits as a full evaluation, and every
// accept/reject decision is the one a full evaluation would take. Positions
// changed behind its back (dynamics, drags) are noticed at the next call.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/atom_table.h"
#include "simulation/energy_terms.h"
#include "simulation/exact_sum.h"

namespace wkalv {

class DisplayModel;

struct BondEntry {
  int16_t first = 0;
  int16_t second = 0;
  float weight = 0;  // kJ/mol
};

// A centre with its partners in slot order, the first partner again, then 0.
struct AngleEntry {
  int16_t centre = 0;
  std::array<int16_t, kBondSlots + 2> neighbours{};
};

class Minimiser {
 public:
  // Any energy beats the state after a reset. (A finite mark such as 1e32
  // would freeze the search wherever atoms overlap, whose energy is higher.)
  static constexpr double kNoEnergy = std::numeric_limits<double>::infinity();
  static constexpr int16_t kStartStepSize = 16;
  static constexpr int16_t kLargestStepSize = 256;
  // Only the lowest atom numbers can be angle centres.
  static constexpr int kLastAngleCentre = 31;
  // Untabulated bonds still hold their atoms together with this weight.
  static constexpr float kDefaultBondWeight = 200;

  explicit Minimiser(DisplayModel& model);

  // Best energy forgotten, atom 1 next, step size 16, bond and angle lists
  // rebuilt from the bond table.
  void ResetMinimiser();
  // The energy of the model as it is now.
  double ModelEnergy();
  // 1 when a better position was kept (the next atom's turn comes), 0 when the
  // atom is back where it was (it is tried again next time).
  int16_t MinimiseStep();
  void DoubleStepSize();
  void HalveStepSize();

  int16_t step_size() const { return step_size_; }
  double best_energy() const { return best_energy_; }
  int16_t current_atom() const { return current_atom_; }
  // Every bonded pair once; there is no limit on their number.
  const std::vector<BondEntry>& bond_list() const { return bond_list_; }
  const std::vector<AngleEntry>& angle_list() const { return angle_list_; }

 private:
  struct AngleRef {
    int entry;
    int k;  // the angle between neighbours k-1 and k
  };

  // Brings the cached positions and the exact total in line with the model.
  void Sync();
  bool RecordChanged(int i) const;
  void TakeRecord(int i);
  void Rebuild();
  // Adds every term that involves atom a, with a standing at p.
  void AddAtomTerms(int a, Point p, ExactSum& sum);
  void AddContacts(int a, Point p, int from, int to, ExactSum& sum);
  Point At(int j, int a, Point p) const { return j == a ? p : Point{x_[j], y_[j], z_[j]}; }

  DisplayModel& model_;
  double best_energy_ = kNoEnergy;
  int16_t current_atom_ = 1;
  int16_t step_size_ = kStartStepSize;
  std::vector<BondEntry> bond_list_;
  std::vector<AngleEntry> angle_list_;
  std::array<std::vector<int>, kMaxAtoms> bonds_of_;
  std::array<std::vector<AngleRef>, kMaxAtoms> angles_of_;

  // The model as last seen: atoms 1..count_ in the walk, plus the records
  // beyond it that bonds name.
  bool synced_ = false;
  int count_ = 0;
  std::vector<int> named_beyond_walk_;
  std::array<double, kMaxAtoms> x_{}, y_{}, z_{}, radius_{};
  std::array<float, kMaxAtoms> bond_angle_{};
  ExactSum total_;
  // The current atom's own terms where it stands, and the total without them.
  int base_atom_ = 0;
  ExactSum base_;
  std::vector<double> scratch_;
};

}  // namespace wkalv
