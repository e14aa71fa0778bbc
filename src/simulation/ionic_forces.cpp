#include "simulation/ionic_forces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "model/display_model.h"
#include "model/element_tables.h"

namespace wkalv {
namespace {

// e²/(4 pi eps0) in eV Å.
constexpr double kCoulombEvAngstrom = 14.3996454784;
// The program's temperature scale: an atom's thermal energy, 1/2 m v² with
// v² = 25 T / m, is 12.5 T in amu unit²/tick²; physically it is 3/2 k T.
constexpr double kBoltzmannEv = 8.617333262e-5;
constexpr double kEnergyPerEv = 12.5 / (1.5 * kBoltzmannEv);
// The Born-Mayer range of the alkali halides.
constexpr double kRhoAngstrom = 0.345;

int16_t Saturate(double v) {
  if (!(v > -32768.5)) return -32768;
  if (v > 32767.5) return 32767;
  return static_cast<int16_t>(std::lround(v));
}

void Bounce(double pos, double radius, double low, double high, double& velocity) {
  if (pos > high - radius) velocity = -std::fabs(velocity);
  if (pos < low + radius) velocity = std::fabs(velocity);
}

}  // namespace

IonicLaw IonicLawAt(double view_size) {
  // Position units per ångström: 1e-8 of the short line's metres per Å,
  // view_size / 100 metres per unit.
  const double units = 1e-6 / view_size;
  IonicLaw law;
  law.coulomb = kCoulombEvAngstrom * kEnergyPerEv * units;
  law.rho = kRhoAngstrom * units;
  return law;
}

double PairForceOverDistance(const IonicLaw& law, const IonPoint& a, const IonPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  const double r2 = dx * dx + dy * dy + dz * dz;
  if (r2 <= 0) return 0;  // two ions on one spot push nowhere
  const double r = std::sqrt(r2);
  const double qq = a.charge * b.charge;
  // Coulomb: k q q / r², along the line, over r once more.
  double s = law.coulomb * qq / (r2 * r);
  const double contact = a.radius + b.radius;
  if (contact > 0 && r < contact + IonicLaw::kRepulsionReach * law.rho) {
    // B exp((contact - r) / rho), with B/rho the fitted share of the
    // attraction of a unit pair at contact.
    const double at_contact =
        IonicLaw::kContactBalance * law.coulomb * std::fabs(qq) / (contact * contact);
    s += at_contact * std::exp((contact - r) / law.rho) / r;
  }
  return s;
}

void IonicForces(const IonicLaw& law, const std::vector<IonPoint>& ions,
                 std::vector<std::array<double, 3>>& forces) {
  const size_t n = ions.size();
  forces.assign(n, {0, 0, 0});
  for (size_t i = 0; i < n; ++i) {
    const IonPoint& a = ions[i];
    for (size_t j = i + 1; j < n; ++j) {
      const IonPoint& b = ions[j];
      const double s = PairForceOverDistance(law, a, b);
      const double fx = s * (a.x - b.x), fy = s * (a.y - b.y), fz = s * (a.z - b.z);
      forces[i][0] += fx;
      forces[i][1] += fy;
      forces[i][2] += fz;
      forces[j][0] -= fx;
      forces[j][1] -= fy;
      forces[j][2] -= fz;
    }
  }
}

IonicBlock::IonicBlock(DisplayModel& model) : model_(model) {}

bool IonicBlock::Moves(int i) const { return model_.Atom(i).charge != 0 && !model_.IsBonded(i); }

void IonicBlock::Step(int32_t k) {
  const std::vector<int> before = members_;
  members_.clear();
  for (int i = 1; model_.InUse(i); ++i) {
    if (Moves(i)) members_.push_back(i);
  }
  // Atoms that left the block start afresh when they come back.
  for (int i : before) {
    if (!std::binary_search(members_.begin(), members_.end(), i)) state_[i].valid = false;
  }
  if (members_.empty()) return;

  bool fresh = members_ != before;
  size_t given = 0;  // ions whose velocity came from outside this tick
  for (int i : members_) {
    State& s = state_[i];
    const AtomRecord& a = model_.Atom(i);
    const int16_t pos[3] = {a.pos_x, a.pos_y, a.pos_z};
    const int16_t vel[3] = {a.vel_x, a.vel_y, a.vel_z};
    // Moved by anything but this block (a drag, a reload, an Undo): the
    // model's place and velocity hold.
    if (!s.valid || s.charge != a.charge || std::memcmp(s.pos, pos, sizeof pos) != 0) {
      s.valid = true;
      s.charge = a.charge;
      for (int axis = 0; axis < 3; ++axis) {
        s.x[axis] = pos[axis];
        s.v[axis] = vel[axis];
      }
      fresh = true;
      ++given;
      continue;
    }
    // A velocity given from outside (the Time switch, a kick from an
    // uncharged neighbour) replaces the one kept.
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
      if (vel[axis] == s.vel[axis]) continue;
      s.v[axis] = vel[axis];
      changed = true;
    }
    given += changed;
  }

  const IonicLaw law = IonicLawAt(model_.view_size());
  const auto compute = [&] {
    points_.resize(members_.size());
    for (size_t m = 0; m < members_.size(); ++m) {
      const State& s = state_[members_[m]];
      points_[m] = {s.x[0], s.x[1], s.x[2], double(s.charge),
                    double(model_.Atom(members_[m]).radius_x)};
    }
    walk_(law, points_, forces_);
    for (size_t m = 0; m < members_.size(); ++m) {
      State& s = state_[members_[m]];
      for (int axis = 0; axis < 3; ++axis) s.f[axis] = forces_[m][axis];
    }
  };
  if (fresh || anew_each_tick_) compute();

  // One tick moves an atom by 5000 v / k.
  const double dt = 5000.0 / k;
  std::vector<double> masses(members_.size());
  for (size_t m = 0; m < members_.size(); ++m) {
    const AtomRecord& a = model_.Atom(members_[m]);
    const double element =
        ElementMass(std::string_view(a.symbol, strnlen(a.symbol, sizeof a.symbol)));
    masses[m] = element > 0 ? element : std::max<double>(a.mass, 1);
  }
  // Every ion given a new velocity at once (the Time switch, a reload): the
  // random velocities carry a drift of the whole crystal, which is taken
  // out so that the lattice stays where it was built.
  if (given == members_.size() && members_.size() > 1) {
    double momentum[3] = {}, total = 0;
    for (size_t m = 0; m < members_.size(); ++m) {
      total += masses[m];
      for (int axis = 0; axis < 3; ++axis)
        momentum[axis] += masses[m] * state_[members_[m]].v[axis];
    }
    for (int i : members_) {
      for (int axis = 0; axis < 3; ++axis) state_[i].v[axis] -= momentum[axis] / total;
    }
  }
  const double left = model_.bound_left(), right = model_.bound_right();
  const double bottom = model_.bound_bottom(), top = model_.bound_top();
  for (size_t m = 0; m < members_.size(); ++m) {
    State& s = state_[members_[m]];
    const double r = model_.Atom(members_[m]).radius_x;
    for (int axis = 0; axis < 3; ++axis) {
      s.v[axis] += 0.5 * dt * s.f[axis] / masses[m];
      s.x[axis] += dt * s.v[axis];
    }
    Bounce(s.x[0], r, left, right, s.v[0]);
    Bounce(s.x[1], r, bottom, top, s.v[1]);
    // Depth has no walls of its own: it uses the vertical ones.
    Bounce(s.x[2], r, bottom, top, s.v[2]);
  }
  compute();
  for (size_t m = 0; m < members_.size(); ++m) {
    State& s = state_[members_[m]];
    AtomRecord& a = model_.Atom(members_[m]);
    for (int axis = 0; axis < 3; ++axis) {
      s.v[axis] += 0.5 * dt * s.f[axis] / masses[m];
      s.pos[axis] = Saturate(s.x[axis]);
      s.vel[axis] = Saturate(s.v[axis]);
    }
    a.pos_x = s.pos[0];
    a.pos_y = s.pos[1];
    a.pos_z = s.pos[2];
    a.vel_x = s.vel[0];
    a.vel_y = s.vel[1];
    a.vel_z = s.vel[2];
  }
}

}  // namespace wkalv
