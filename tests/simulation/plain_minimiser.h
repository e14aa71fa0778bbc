// The minimiser done the long way, as the reference for the fast one: every
// trial re-evaluates the whole energy over every ordered pair of atoms.
#pragma once

#include <cstdint>
#include <vector>

#include "model/display_model.h"
#include "simulation/energy_terms.h"
#include "simulation/exact_sum.h"
#include "simulation/minimiser.h"

namespace wkalv::test {

inline Point PositionOf(const DisplayModel& model, int i) {
  const AtomRecord& a = model.Atom(i);
  return {static_cast<double>(a.pos_x), static_cast<double>(a.pos_y), static_cast<double>(a.pos_z)};
}

inline double RadiusSum(const DisplayModel& model, int a, int b) {
  return static_cast<double>(model.Atom(a).radius_x + model.Atom(b).radius_x);
}

// Calls term(value) for every term of the energy, bonds, contacts, angles.
template <typename Sink>
void ForEachEnergyTerm(const DisplayModel& model, const std::vector<BondEntry>& bonds,
                       const std::vector<AngleEntry>& angles, Sink&& term) {
  for (const BondEntry& e : bonds) {
    term(BondTerm(e.weight, RadiusSum(model, e.first, e.second), PositionOf(model, e.first),
                  PositionOf(model, e.second)));
  }
  // Ordered pairs mean each contact is counted twice, as (i, j) and as (j, i), and bonded pairs
  // are not left out.
  for (int i = 1; model.InUse(i); ++i) {
    for (int j = 1; model.InUse(j); ++j) {
      if (j != i)
        term(PairTerm(RadiusSum(model, i, j), PositionOf(model, i), PositionOf(model, j)));
    }
  }
  for (const AngleEntry& entry : angles) {
    const float g = model.Atom(entry.centre).bond_angle;
    if (!HasBondAngle(g)) continue;
    // The neighbour list ends at a zero, and only consecutive entries form an angle: neighbours 5,
    // 7, 9 give (5, 7) and (7, 9) but not (5, 9). A single neighbour gives none.
    for (int k = 1; entry.neighbours[k] != 0; ++k) {
      term(AngleTerm(g, PositionOf(model, entry.centre), PositionOf(model, entry.neighbours[k - 1]),
                     PositionOf(model, entry.neighbours[k])));
    }
  }
}

inline double PlainModelEnergy(const DisplayModel& model, const std::vector<BondEntry>& bonds,
                               const std::vector<AngleEntry>& angles) {
  // A plain double sum would depend on the order of the terms and lose small ones beside a huge
  // one: 1e17 + 1 is still 1e17.
  ExactSum sum;
  ForEachEnergyTerm(model, bonds, angles, [&](double t) { sum.Add(t); });
  return sum.Value();
}

// Best energy, current atom and step size of its own; the bond and angle lists
// are those a Minimiser built for the same model.
class PlainMinimiser {
 public:
  // Both arguments are kept by reference and must outlive this object.
  PlainMinimiser(DisplayModel& model, const Minimiser& lists) : model_(model), lists_(lists) {}

  double Energy() const {
    return PlainModelEnergy(model_, lists_.bond_list(), lists_.angle_list());
  }

  // Tries the eight sign combinations of one random offset on the current atom and keeps the first
  // that lowers the energy, returning 1, or returns 0 with the atom back in place.
  int16_t Step() {
    Random& rng = model_.random();
    // The draws advance the model's own generator, always three per step and in the order x, y, z.
    // Another order would give a different run from the same seed.
    const int dx = rng.RandomBelow(step_size);
    const int dy = rng.RandomBelow(step_size);
    const int dz = rng.RandomBelow(step_size);
    AtomRecord& atom = model_.Atom(current_atom);
    const int16_t x0 = atom.pos_x, y0 = atom.pos_y, z0 = atom.pos_z;
    for (int sx = -1; sx <= 1; sx += 2) {
      for (int sy = -1; sy <= 1; sy += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
          // Each trial starts from the saved position, not from the previous trial: with x0 = 100
          // and dx = 7, x is 93 or 107.
          atom.pos_x = static_cast<int16_t>(x0 + sx * dx);
          atom.pos_y = static_cast<int16_t>(y0 + sy * dy);
          atom.pos_z = static_cast<int16_t>(z0 + sz * dz);
          const double e = Energy();
          // Strictly lower, so a move that leaves the energy equal to the best is refused.
          if (e < best_energy) {
            best_energy = e;
            // Only a success moves on to the next atom, going back to 1 after the last; a failed
            // step leaves the same atom current.
            ++current_atom;
            if (!model_.InUse(current_atom)) current_atom = 1;
            return 1;
          }
        }
      }
    }
    atom.pos_x = x0;
    atom.pos_y = y0;
    atom.pos_z = z0;
    return 0;
  }

  // Starts from a constant, not from the energy of the starting positions, so the first trial is
  // measured against that constant.
  double best_energy = Minimiser::kNoEnergy;
  int16_t current_atom = 1;
  int16_t step_size = Minimiser::kStartStepSize;

 private:
  DisplayModel& model_;
  const Minimiser& lists_;
};

}  // namespace wkalv::test
