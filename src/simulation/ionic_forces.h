// Ions under Time: every two charged free atoms (a crystal's ions) attract or
// repel by Coulomb's law and repel at contact by a Born-Mayer term fitted to
// their radii, so that a salt's lattice holds together and vibrates. The
// model keeps integer positions and velocities; these ions carry theirs in
// floating point beside it (velocity Verlet) and write them back each tick.
// Uncharged atoms, and ions bonded into a group, never come here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/atom_table.h"

namespace wkalv {

class DisplayModel;

// The constants of the force law in the model's own units: positions as
// the model has them, masses in atomic mass units and energies in amu
// unit²/tick², the scale on which a temperature gives the thermal speeds.
struct IonicLaw {
  double coulomb = 0;  // energy times distance of two unit charges
  double rho = 0;      // the Born-Mayer range
  // Beyond contact plus this many ranges the repulsion is left out.
  static constexpr double kRepulsionReach = 10;
  // The repulsion at contact is this fraction of the attraction there: the
  // balance of rock salt, six neighbours against its Madelung constant
  // 1.7476, so a salt at the size where its ions touch is at rest.
  static constexpr double kContactBalance = 1.74756 / 6;
};

// The law at the given view size (it fixes the length of a position unit).
IonicLaw IonicLawAt(double view_size);

struct IonPoint {
  double x = 0, y = 0, z = 0;
  double charge = 0;
  double radius = 0;
};

// The force on ion i from ion j, divided by their distance: the force is this
// times (p_i - p_j). The same expression for (i, j) and (j, i), so each pair
// can be taken once.
double PairForceOverDistance(const IonicLaw& law, const IonPoint& a, const IonPoint& b);

// The forces on every ion from all the others, each pair evaluated once; the
// sums come out in the order of the partners' numbers, as a walk over every
// ordered pair gives them.
void IonicForces(const IonicLaw& law, const std::vector<IonPoint>& ions,
                 std::vector<std::array<double, 3>>& forces);

class IonicBlock {
 public:
  explicit IonicBlock(DisplayModel& model);

  // Whether the block moves atom i (charged and free) instead of the
  // free-atom rules; a pair of two such atoms meets only here.
  bool Moves(int i) const;
  // One tick for the ions at step scale k: they take up any velocity the
  // free-atom rules gave them, move under their forces and bounce off the
  // walls as free atoms do.
  void Step(int32_t k);
  // Forgets the floating state: the next tick starts from the model.
  void Reset() { state_.fill({}); }

  // For the side-by-side tests and benchmarks: another walk over the pairs,
  // and the forces found anew at the start of each tick instead of kept
  // from the end of the last (the same bits either way).
  using ForceWalk = void (*)(const IonicLaw&, const std::vector<IonPoint>&,
                             std::vector<std::array<double, 3>>&);
  void SetForceWalk(ForceWalk walk, bool anew_each_tick) {
    walk_ = walk;
    anew_each_tick_ = anew_each_tick;
  }

 private:
  struct State {
    bool valid = false;
    int16_t charge = 0;
    // What the block last wrote into the model.
    int16_t pos[3] = {}, vel[3] = {};
    double x[3] = {}, v[3] = {}, f[3] = {};
  };

  DisplayModel& model_;
  ForceWalk walk_ = IonicForces;
  bool anew_each_tick_ = false;
  std::array<State, kMaxAtoms> state_{};
  std::vector<int> members_;
  std::vector<IonPoint> points_;
  std::vector<std::array<double, 3>> forces_;
};

}  // namespace wkalv
