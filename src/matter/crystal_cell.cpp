#include "matter/crystal_cell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/element_tables.h"

namespace wkalv {
namespace {

// Fractional coordinates this close count as the same site.
constexpr double kSameSite = 1e-4;
// Neighbours up to this factor beyond the closest one share its shell: the
// two lengths of a slightly distorted octahedron (rutile) are one shell,
// the next shell of a close packing (√2 further) is not.
constexpr double kShell = 1.1;
// Images searched around the nearest one for distances in a skewed cell.
constexpr int kImages = 2;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }

// The fractional difference reduced to [-0.5, 0.5).
Vec3 Reduced(const Vec3& d) {
  Vec3 r;
  for (int k = 0; k < 3; ++k) r[k] = d[k] - std::floor(d[k] + 0.5);
  return r;
}

// Distances from site i to every image of site j within the searched images,
// handed to `visit` (the zero vector of a site to itself is left out).
template <typename Visit>
void ForImages(const Lattice& lattice, const Vec3& from, const Vec3& to, Visit visit) {
  const Vec3 d = Reduced(Sub(to, from));
  for (int n1 = -kImages; n1 <= kImages; ++n1)
    for (int n2 = -kImages; n2 <= kImages; ++n2)
      for (int n3 = -kImages; n3 <= kImages; ++n3) {
        const double r = Norm(lattice.ToCartesian({d[0] + n1, d[1] + n2, d[2] + n3}));
        if (r > 1e-9) visit(r);
      }
}

int ChargeSign(int q) { return q > 0 ? 1 : (q < 0 ? -1 : 0); }

}  // namespace

Vec3 Lattice::ToCartesian(const Vec3& f) const {
  Vec3 r{};
  for (int k = 0; k < 3; ++k) r[k] = f[0] * v[0][k] + f[1] * v[1][k] + f[2] * v[2][k];
  return r;
}

double Lattice::Volume() const { return std::fabs(Dot(v[0], Cross(v[1], v[2]))); }

std::optional<Lattice> StandardLattice(const Vec3& edges, const Vec3& angles) {
  if (edges[0] <= 0 || edges[1] <= 0 || edges[2] <= 0) return std::nullopt;
  const double rad = std::numbers::pi / 180.0;
  const double ca = std::cos(angles[0] * rad), cb = std::cos(angles[1] * rad);
  const double cg = std::cos(angles[2] * rad), sg = std::sin(angles[2] * rad);
  if (std::fabs(sg) < 1e-9) return std::nullopt;
  const double cy = (ca - cb * cg) / sg;
  const double cz2 = 1 - cb * cb - cy * cy;
  if (cz2 <= 1e-12) return std::nullopt;
  Lattice l;
  l.v[0] = {edges[0], 0, 0};
  l.v[1] = {edges[1] * cg, edges[1] * sg, 0};
  l.v[2] = {edges[2] * cb, edges[2] * cy, edges[2] * std::sqrt(cz2)};
  return l;
}

Vec3 Wrapped(const Vec3& f) {
  Vec3 r;
  for (int k = 0; k < 3; ++k) {
    r[k] = f[k] - std::floor(f[k]);
    // 0.99999 and 1e-12 below 0 are the same place as 0.
    if (r[k] > 1 - kSameSite) r[k] = 0;
  }
  return r;
}

std::vector<CellIon> DistinctSites(const std::vector<CellIon>& ions, double tolerance) {
  std::vector<CellIon> sites;
  for (const CellIon& ion : ions) {
    const Vec3 w = Wrapped(ion.frac);
    const bool seen = std::any_of(sites.begin(), sites.end(), [&](const CellIon& s) {
      const Vec3 d = Reduced(Sub(s.frac, w));
      return s.symbol == ion.symbol && s.charge == ion.charge && std::fabs(d[0]) < tolerance &&
             std::fabs(d[1]) < tolerance && std::fabs(d[2]) < tolerance;
    });
    if (!seen) sites.push_back({ion.symbol, ion.charge, w});
  }
  return sites;
}

Coordination CoordinationOf(const Lattice& lattice, const std::vector<CellIon>& sites, int site) {
  const CellIon& own = sites[site];
  const int sign = ChargeSign(own.charge);
  const auto counts = [&](const CellIon& other) {
    return sign == 0 || ChargeSign(other.charge) == -sign;
  };
  // Without counter-ions, any other ion is a neighbour.
  const bool any_counter = std::any_of(sites.begin(), sites.end(), [&](const CellIon& s) {
    return sign != 0 && ChargeSign(s.charge) == -sign;
  });
  double closest = INFINITY;
  std::string neighbour;
  for (const CellIon& other : sites) {
    if (any_counter && !counts(other)) continue;
    ForImages(lattice, own.frac, other.frac, [&](double r) {
      if (r < closest - 1e-9) {
        closest = r;
        neighbour = other.symbol;
      }
    });
  }
  Coordination c;
  if (!std::isfinite(closest)) return c;
  c.distance = closest;
  c.neighbour = neighbour;
  for (const CellIon& other : sites) {
    if (any_counter && !counts(other)) continue;
    ForImages(lattice, own.frac, other.frac, [&](double r) {
      if (r <= closest * kShell) ++c.count;
    });
  }
  return c;
}

std::optional<IonPair> ClosestCounterIons(const Lattice& lattice,
                                          const std::vector<CellIon>& sites) {
  std::optional<IonPair> best;
  for (int i = 0; i < static_cast<int>(sites.size()); ++i) {
    if (sites[i].charge <= 0) continue;
    for (int j = 0; j < static_cast<int>(sites.size()); ++j) {
      if (sites[j].charge >= 0) continue;
      ForImages(lattice, sites[i].frac, sites[j].frac, [&](double r) {
        if (!best || r < best->distance - 1e-12) best = IonPair{i, j, r};
      });
    }
  }
  return best;
}

std::optional<double> EwaldEnergy(const Lattice& lattice, const std::vector<CellIon>& sites) {
  int total = 0;
  double squares = 0;
  for (const CellIon& s : sites) {
    total += s.charge;
    squares += double(s.charge) * s.charge;
  }
  if (total != 0 || sites.empty() || squares == 0) return std::nullopt;
  const double volume = lattice.Volume();
  if (volume <= 0) return std::nullopt;
  const double pi = std::numbers::pi;
  // The split between the two sums: any value gives the same energy; this
  // one keeps both short. The cut-offs leave terms below 1e-9 of the largest.
  const double alpha = std::sqrt(pi) * std::pow(double(sites.size()), 1.0 / 6) / std::cbrt(volume);
  const double real_cut = 4.6 / alpha;
  const double recip_cut = 2 * alpha * 4.6;
  // Reciprocal vectors without the 2π: |b_k| is 1 / the spacing of the planes k.
  std::array<Vec3, 3> b;
  for (int k = 0; k < 3; ++k) {
    const Vec3 c = Cross(lattice.v[(k + 1) % 3], lattice.v[(k + 2) % 3]);
    const double vol = Dot(lattice.v[k], c);
    b[k] = {c[0] / vol, c[1] / vol, c[2] / vol};
  }
  std::array<int, 3> n_real, n_recip;
  for (int k = 0; k < 3; ++k) {
    n_real[k] = static_cast<int>(std::ceil(real_cut * Norm(b[k]))) + 1;
    n_recip[k] = static_cast<int>(std::ceil(recip_cut * Norm(lattice.v[k]) / (2 * pi))) + 1;
  }
  std::vector<Vec3> pos;
  for (const CellIon& s : sites) pos.push_back(lattice.ToCartesian(s.frac));

  double real = 0;
  for (size_t i = 0; i < sites.size(); ++i) {
    for (size_t j = 0; j < sites.size(); ++j) {
      const double qq = double(sites[i].charge) * sites[j].charge;
      if (qq == 0) continue;
      const Vec3 d = Sub(pos[j], pos[i]);
      for (int n1 = -n_real[0]; n1 <= n_real[0]; ++n1)
        for (int n2 = -n_real[1]; n2 <= n_real[1]; ++n2)
          for (int n3 = -n_real[2]; n3 <= n_real[2]; ++n3) {
            const Vec3 t = lattice.ToCartesian({double(n1), double(n2), double(n3)});
            const double r = Norm({d[0] + t[0], d[1] + t[1], d[2] + t[2]});
            if (r < 1e-9 || r > real_cut) continue;
            real += qq * std::erfc(alpha * r) / r;
          }
    }
  }
  real *= 0.5;

  double recip = 0;
  for (int m1 = -n_recip[0]; m1 <= n_recip[0]; ++m1)
    for (int m2 = -n_recip[1]; m2 <= n_recip[1]; ++m2)
      for (int m3 = -n_recip[2]; m3 <= n_recip[2]; ++m3) {
        if (m1 == 0 && m2 == 0 && m3 == 0) continue;
        Vec3 g;
        for (int k = 0; k < 3; ++k) g[k] = 2 * pi * (m1 * b[0][k] + m2 * b[1][k] + m3 * b[2][k]);
        const double g2 = Dot(g, g);
        if (g2 > recip_cut * recip_cut) continue;
        double re = 0, im = 0;
        for (size_t j = 0; j < sites.size(); ++j) {
          const double phase = Dot(g, pos[j]);
          re += sites[j].charge * std::cos(phase);
          im += sites[j].charge * std::sin(phase);
        }
        recip += std::exp(-g2 / (4 * alpha * alpha)) / g2 * (re * re + im * im);
      }
  recip *= 2 * pi / volume;
  const double self = -alpha / std::sqrt(pi) * squares;
  return real + recip + self;
}

double BornExponent(const std::string& symbol, int charge) {
  const int electrons = ElementNumber(symbol) - charge;
  if (electrons <= 2) return 5;
  if (electrons <= 10) return 7;
  if (electrons <= 28) return 9;  // argon, and the filled d shell of Cu+, Zn2+
  if (electrons <= 46) return 10;
  return 12;
}

}  // namespace wkalv
